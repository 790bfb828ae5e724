#include "DesktopShell.h"

#include <SDL.h>
#include <pthread.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "DemoScene.h"
#include "OutputFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/AppLifecycle.h"
#include "engine/services/RenderView.h"
#include "engine/services/ScreenDpi.h"
#include "engine/services/SdlKeys.h"
#include "engine/services/UrlOpener.h"
#include "engine/text/FontCache.h"

namespace desktop {

using namespace engine;

namespace {

volatile std::sig_atomic_t interrupted = 0;
pthread_t gameThread;
// The signal may land on any thread (SDL's, the audio's); the game thread is the one that
// may be waiting in a call, so it gets the signal too, and that call returns.
void onSignal(int signal) {
    const bool first = interrupted == 0;
    interrupted = 1;
    if (first && !pthread_equal(pthread_self(), gameThread)) pthread_kill(gameThread, signal);
}

std::vector<ShellExtension>& extensions() {
    static std::vector<ShellExtension> list;
    return list;
}

std::vector<ShellInput>& injected() {
    static std::vector<ShellInput> queue;
    return queue;
}

void report(const ShellInput& input) {
    for (const ShellExtension& extension : extensions())
        if (extension.onInput) extension.onInput(input);
}

const char* const DEFAULT_TITLE = "quorvel-casino";

struct Window {
    SDL_Window* window = nullptr;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
};

// Window points to frame pixels (they differ on high-density screens), then to design units.
Vec2 toDesign(SDL_Window* window, SdlRenderer& renderer, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const Size frame = renderer.getFrameSize();
    const Vec2 pixels(float(x) * frame.width / float(std::max(w, 1)),
                      float(y) * frame.height / float(std::max(h, 1)));
    return Director::getInstance()->convertToGL(pixels);
}

// The window lost its picture (uncovered, resized, its surface made anew): the next frame
// draws and presents even when it draws what was presented before.
void redrawWindow(SdlRenderer& renderer) {
    renderer.forgetKeptFrame();
    Director::markFrameDirty();
}

void resizeFrame(SDL_Window* window, SdlRenderer& renderer) {
    redrawWindow(renderer);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w <= 0 || h <= 0 || !renderer.setFrameSize(w, h)) return;
    Director::getInstance()->setFrameSize(Size(float(w), float(h)));
}

// Full screen at the desktop's resolution, or back to the window it was.
void toggleFullScreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Keys and the wheel take the same way from the window and from a replay.
void handleKey(engine::KeyCode key, SDL_Window* window) {
    if (key == engine::KeyCode::F11) {
        toggleFullScreen(window);
        return;
    }
    Director::getInstance()->getEventDispatcher()->keyPressed(key);
}

void handleWheel(const ShellInput& input) {
    Director::getInstance()->getEventDispatcher()->mouseScrolled(Vec2(input.x, input.y),
                                                                 Vec2(input.dx, input.dy));
}

// Handles one SDL event; false when the program should end.
bool handleEvent(const SDL_Event& e, SDL_Window* window, SdlRenderer& renderer, AppLifecycle& life,
                 bool& mouseDown) {
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    using Kind = ShellInput::Kind;
    switch (e.type) {
        case SDL_QUIT:
            report({Kind::Quit});
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Android's surface made anew (back from the background, say).
            redrawWindow(renderer);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            redrawWindow(renderer);
            life.pump();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
        case SDL_APP_TERMINATING:
            // Acted on at once: on Android SDL stops this thread in its next poll once the
            // activity has paused, and the save must happen before that.
            life.pump();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
#ifndef __ANDROID__
                // A desktop window has no app events: minimising is its trip to the
                // background. Android sends both, and its app events alone count.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (life.toBackground()) report({Kind::Background});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    redrawWindow(renderer);
                    if (life.toForeground()) report({Kind::Foreground});
                    break;
#endif
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resizeFrame(window, renderer);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // Idle frames present nothing, so an uncovered window asks for its picture.
                    redrawWindow(renderer);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    report({Kind::Quit});
                    return false;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                const Vec2 p = toDesign(window, renderer, e.button.x, e.button.y);
                report({Kind::Down, p.x, p.y});
                touches->touchBegan(0, p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown) {
                const Vec2 p = toDesign(window, renderer, e.motion.x, e.motion.y);
                report({Kind::Move, p.x, p.y});
                touches->touchMoved(0, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                const Vec2 p = toDesign(window, renderer, e.button.x, e.button.y);
                report({Kind::Up, p.x, p.y});
                touches->touchEnded(0, p);
            }
            break;
        case SDL_KEYDOWN: {
            // A held key repeats; a shortcut of the desktop's (Ctrl, Alt, the system key)
            // is not the game's.
            const Uint16 shortcuts = KMOD_CTRL | KMOD_ALT | KMOD_GUI;
            if (e.key.repeat || (e.key.keysym.mod & shortcuts)) break;
            const std::optional<engine::KeyCode> key = keyFromSdl(e.key.keysym.sym);
            if (!key) break;
            // While text is typed, the keys that type it come as text (and are recorded as
            // text) alone; only the editing keys stay keys.
            if (Application::isTextInputOn() && *key != KeyCode::Back && *key != KeyCode::Enter &&
                *key != KeyCode::Backspace)
                break;
            ShellInput input{Kind::Key};
            input.key = *key;
            report(input);
            handleKey(*key, window);
            break;
        }
        case SDL_TEXTINPUT: {
            if (!Application::isTextInputOn()) break;
            ShellInput input{Kind::Text};
            input.text = e.text.text;
            report(input);
            touches->textEntered(input.text);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const Vec2 p = toDesign(window, renderer, mx, my);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            ShellInput input{Kind::Wheel, p.x, p.y};
            input.dx = e.wheel.preciseX * flip;
            input.dy = e.wheel.preciseY * flip;
            if (input.dx == 0.f && input.dy == 0.f) break;
            report(input);
            handleWheel(input);
            break;
        }
        default:
            break;
    }
    return true;
}

// Handles what extensions injected since the last frame; false when one of them was a quit.
bool handleInjected(AppLifecycle& life, SDL_Window* window) {
    std::vector<ShellInput> inputs;
    inputs.swap(injected());
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    for (const ShellInput& input : inputs) {
        const Vec2 p(input.x, input.y);
        switch (input.kind) {
            case ShellInput::Kind::Down:
                touches->touchBegan(0, p);
                break;
            case ShellInput::Kind::Move:
                touches->touchMoved(0, p);
                break;
            case ShellInput::Kind::Up:
                touches->touchEnded(0, p);
                break;
            case ShellInput::Kind::Key:
                handleKey(input.key, window);
                break;
            case ShellInput::Kind::Text:
                Director::getInstance()->getEventDispatcher()->textEntered(input.text);
                break;
            case ShellInput::Kind::Wheel:
                handleWheel(input);
                break;
            // Through SDL's own events, so a replayed trip takes the device's path.
            case ShellInput::Kind::Background:
                AppLifecycle::pushBackground();
                life.pump();
                break;
            case ShellInput::Kind::Foreground:
                AppLifecycle::pushForeground();
                life.pump();
                break;
            case ShellInput::Kind::Quit:
                return false;
        }
    }
    return true;
}

void shutDownEngine() {
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FontCache::getInstance()->clear();
    AudioEngine::getInstance()->setBackend(nullptr);
}

}  // namespace

const char* const DESKTOP_KEYS_HELP =
    "Keys:\n"
    "  Escape          back: closes the dialog on top, leaves the table, asks before\n"
    "                  leaving the game at the lobby\n"
    "  Space, Enter    deal\n"
    "  Backspace       clear the bets\n"
    "  R               rebet\n"
    "  H               slide the results tab in or out\n"
    "  Tab             open or close the full scoreboard\n"
    "  1 to 4          select the tray's chips from the lowest up\n"
    "  F11             full screen on or off\n"
    "The mouse wheel scrolls the lobby's cities and the settings list.\n";

void registerShellExtension(ShellExtension extension) {
    extensions().push_back(std::move(extension));
}

bool stopRequested() {
    return interrupted != 0;
}

void injectInput(const ShellInput& input) {
    injected().push_back(input);
}

const std::vector<ShellExtension>& getShellExtensions() {
    return extensions();
}

int runShell(const DesktopOptions& options, Application* app) {
    // Without SA_RESTART: a call that waits (a write to a pipe nobody drains, say) returns
    // on the signal instead of going on waiting, and the run then ends as a close does.
    gameThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The back key is the game's to handle; untrapped, SDL's activity would finish itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Headless runs still get the event queue: the app's lifecycle arrives through it.
    const Uint32 systems =
        options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "quorvel-casino: SDL does not start: %s (try --headless)\n",
                     SDL_GetError());
        return 1;
    }
    if (!options.writableDir.empty())
        FileUtils::getInstance()->setWritablePath(options.writableDir);

    Director* director = Director::getInstance();
    director->setFrameSize(Size(float(options.frameWidth), float(options.frameHeight)));
    Window window;
    std::unique_ptr<SdlRenderer> renderer;
    // The app names the surface it wants before any exists.
    if (app) app->initGLContextAttrs();
    if (options.headless) {
        renderer = SdlRenderer::createOffscreen(options.frameWidth, options.frameHeight);
        if (options.dpi) Device::setDPI(float(*options.dpi));
    } else {
        // Asked of SDL where a GL context would be made; the SDL renderer may choose its own.
        const GLContextAttrs attrs = Application::getGLContextAttrs();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
        const RenderView* view = RenderView::getInstance();
        window.window =
            SDL_CreateWindow(view ? view->getWindowName().c_str() : DEFAULT_TITLE,
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.frameWidth,
                             options.frameHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window.window) {
            std::fprintf(stderr, "quorvel-casino: no window: %s (try --headless)\n",
                         SDL_GetError());
            SDL_Quit();
            return 1;
        }
        renderer = SdlRenderer::createForWindow(window.window);
        applyScreenDpi(options.dpi ? float(*options.dpi) : 0.f);
        if (auto mixer = MixerAudioBackend::create())
            AudioEngine::getInstance()->setBackend(std::move(mixer));
    }
    if (!renderer) {
        std::fprintf(stderr, "quorvel-casino: no renderer (see the log above)\n");
        SDL_Quit();
        return 1;
    }
    if (window.window) resizeFrame(window.window, *renderer);
    director->setRenderer(renderer.get());
    installDesktopUrlOpener();
    // Leaving from inside the game takes the window's close path: handled before the next
    // frame, then the app goes to the background (and saves) on the way out.
    Application::setQuitHandler([] { injectInput({ShellInput::Kind::Quit}); });
    // SDL types text only while a field asks for it: the soft keyboard stays down otherwise.
    SDL_StopTextInput();
    Application::setTextInputHandler(
        [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
    // The window's clipboard (the system's own on Android); a headless run has none.
    if (window.window)
        Application::setClipboardWriter(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });

    int status = 0;
    for (const ShellExtension& extension : extensions()) {
        if (extension.start && !extension.start()) status = 1;
    }
    // A FIFO or terminal as the screenshot is opened now: one nobody reads is refused before
    // the run, not found at its end.
    OutputFile screenshot;
    if (std::string error; status == 0 && !options.screenshotPath.empty() &&
                           !screenshot.holdIfNotRegular(options.screenshotPath, error)) {
        std::fprintf(stderr, "quorvel-casino: cannot write the screenshot %s: %s\n",
                     options.screenshotPath.c_str(), error.c_str());
        status = 1;
    }
    if (status == 0) {
        if (app) {
            if (!app->applicationDidFinishLaunching()) {
                std::fprintf(stderr, "quorvel-casino: the application did not launch\n");
                status = 1;
            }
        } else {
            director->runWithScene(createDemoScene());
        }
    }

    // An app that never launched has nothing of its own to save: its trip to the background
    // at the end would write an empty profile over the player's.
    AppLifecycle life(status == 0 ? app : nullptr);
    const double interval = director->getAnimationInterval();
    long long limit = -1;
    if (options.frames) limit = *options.frames;
    if (options.seconds) {
        const long long forTime =
            std::max(1LL, (long long)std::ceil(*options.seconds / interval - 1e-6));
        limit = limit < 0 ? forTime : std::min(limit, forTime);
    }
    std::string title;
    bool mouseDown = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = double(SDL_GetPerformanceFrequency());
    for (long long frame = 0; status == 0 && !interrupted && (limit < 0 || frame < limit);
         ++frame) {
        bool running = true;
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
            running = handleEvent(event, window.window, *renderer, life, mouseDown);
        life.pump();
        if (!running) break;
        if (window.window) {
            const RenderView* view = RenderView::getInstance();
            if (view && view->getWindowName() != title) {
                title = view->getWindowName();
                SDL_SetWindowTitle(window.window, title.c_str());
            }
        }
        for (const ShellExtension& extension : extensions())
            if (extension.beforeFrame) extension.beforeFrame(frame);
        if (!handleInjected(life, window.window)) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // Bounded and headless runs are reproducible: every frame advances the clock by the
        // interval, so a replayed session never depends on how fast the machine is.
        const bool fixedStep = limit >= 0 || options.headless;
        const double dt = fixedStep ? director->getAnimationInterval()
                                    : std::min(0.25, double(now - last) / ticks);
        last = now;
        director->mainLoop(float(dt));
        for (const ShellExtension& extension : extensions())
            if (extension.afterFrame) extension.afterFrame(*renderer, frame);

        if (!fixedStep) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
            const double wait = director->getAnimationInterval() - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
        }
    }

    if (status == 0 && !options.screenshotPath.empty()) director->drawFrame();
    if (status == 0 && !options.screenshotPath.empty() &&
        !(screenshot ? saveScreenshotInto(*renderer, screenshot, options.screenshotPath)
                     : renderer->saveScreenshot(options.screenshotPath))) {
        std::fprintf(stderr, "quorvel-casino: cannot write the screenshot %s\n",
                     options.screenshotPath.c_str());
        status = 1;
    }
    for (const ShellExtension& extension : extensions())
        if (extension.beforeClose) extension.beforeClose();
    // Ending the program is a close: the app is told it terminates, then goes to the
    // background (it saves there).
    life.terminate();
    Application::setQuitHandler(nullptr);
    Application::setClipboardWriter(nullptr);
    Application::setTextInputHandler(nullptr);
    for (const ShellExtension& extension : extensions())
        if (extension.stop) extension.stop();
    for (const ShellExtension& extension : extensions())
        if (extension.failed && extension.failed()) status = status == 0 ? 1 : status;
    shutDownEngine();
    renderer.reset();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}

}  // namespace desktop
