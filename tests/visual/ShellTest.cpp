// The desktop shell run for real: headless bounded runs with the demo and with an
// application, and the window path on SDL's dummy video driver.
#ifdef HAVE_DESKTOP_SHELL
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DesktopShell.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppLifecycle.h"

namespace desktop {
namespace {

using namespace engine;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() / ("shell-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        Director::getInstance()->reset();
    }
    std::string dir;
};

// Records what the shell asks of it; its scene is one red square in the middle.
class RecordingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        Director::getInstance()->setDesignResolutionSize(200, 100, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        auto* square = Sprite::createWithTexture(Texture::createWithSurface(s));
        square->setPosition(100, 50);
        scene->addChild(square);
        scene->schedule([this](float dt) { time += dt; }, "clock");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
    double time = 0;
};

Color4B pixelOf(const std::string& png, int x, int yFromTop) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + yFromTop * rgba->pitch + x * 4;
    const Color4B c(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return c;
}

TEST_F(ShellTest, HeadlessDemoRunsItsFramesAndWritesTheScreenshot) {
    DesktopOptions options;
    options.headless = true;
    options.frames = 3;
    options.frameWidth = 683;
    options.frameHeight = 384;
    options.screenshotPath = dir + "/demo.png";
    ASSERT_EQ(runShell(options, nullptr), 0);
    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 683);
    EXPECT_EQ(shot->h, 384);
    SDL_FreeSurface(shot);
}

TEST_F(ShellTest, BoundedRunStepsTheIntervalAndEndsLikeAClose) {
    RecordingApp app;
    DesktopOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.frameWidth = 400;  // twice the design: show-all scale 2
    options.frameHeight = 200;
    options.screenshotPath = dir + "/app.png";
    ASSERT_EQ(runShell(options, &app), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background"}));
    EXPECT_NEAR(app.time, 0.5, 1.0 / 60.0 + 1e-6) << "30 fixed frames, not wall time";
    EXPECT_EQ(pixelOf(options.screenshotPath, 200, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelOf(options.screenshotPath, 170, 100), Color4B(0, 0, 0, 255));
}

// Replayed trips and the system's own app events take one path: SDL's event queue.
TEST_F(ShellTest, TripsComeThroughSdlsAppEventsWhetherReplayedOrSentFromAnotherThread) {
    static bool active = false;
    static std::vector<Uint32> seen;
    static std::thread sender;
    seen.clear();
    static const bool registered = [] {
        ShellExtension extension;
        extension.beforeFrame = [](long long frame) {
            if (!active) return;
            if (frame == 2) injectInput({ShellInput::Kind::Background});
            if (frame == 4) injectInput({ShellInput::Kind::Foreground});
            if (frame == 6) sender = std::thread(AppLifecycle::pushBackground);
            if (frame == 7) sender.join();
        };
        registerShellExtension(extension);
        return true;
    }();
    (void)registered;
    auto watch = [](void*, SDL_Event* event) {
        if (event->type >= SDL_APP_TERMINATING && event->type <= SDL_APP_DIDENTERFOREGROUND)
            seen.push_back(event->type);
        return 1;
    };
    RecordingApp app;
    DesktopOptions options;
    options.headless = true;
    options.frames = 10;
    active = true;
    // Kept up around the run, so the watch outlives the shell's own start and stop of SDL.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_AddEventWatch(watch, nullptr);
    const int status = runShell(options, &app);
    SDL_DelEventWatch(watch, nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    active = false;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"launch", "background", "foreground", "background"}))
        << "the last trip was sent from another thread; the close finds the app away already";
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
                                         SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND,
                                         SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}));
}

TEST_F(ShellTest, UnwritableScreenshotFailsTheRun) {
    DesktopOptions options;
    options.headless = true;
    options.frames = 1;
    options.frameWidth = 64;
    options.frameHeight = 64;
    options.screenshotPath = dir + "/missing/folder/shot.png";
    EXPECT_EQ(runShell(options, nullptr), 1);
}

// A window is drawn into directly; a frame kept readable goes through a texture of its own
// and can still be read after it was presented.
// The end of the process tells the app first, then saves once: at the program's close, and
// at SDL's terminate (Android's), also when the app is away already.
class TerminatingApp : public RecordingApp {
  public:
    std::vector<std::string> order;
    void applicationWillTerminate() override { order.push_back("terminate"); }
    void applicationDidEnterBackground() override {
        order.push_back("save");
        RecordingApp::applicationDidEnterBackground();
    }
};

TEST_F(ShellTest, TheEndTellsTheAppItTerminatesBeforeItsFinalSave) {
    static int mode = 0;
    static const bool registered = [] {
        ShellExtension extension;
        extension.beforeFrame = [](long long frame) {
            if (mode >= 2 && frame == 1) injectInput({ShellInput::Kind::Background});
            if (mode >= 1 && frame == 3) {
                SDL_Event event{};
                event.type = SDL_APP_TERMINATING;
                SDL_PushEvent(&event);
            }
        };
        registerShellExtension(extension);
        return true;
    }();
    (void)registered;
    const std::vector<std::string> expected[] = {
        {"terminate", "save"},          // the program's close
        {"terminate", "save"},          // the system's terminate; the close after it adds nothing
        {"save", "terminate", "save"},  // terminated while away: saved again
    };
    for (mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        TerminatingApp app;
        DesktopOptions options;
        options.headless = true;
        options.frames = 6;
        ASSERT_EQ(runShell(options, &app), 0);
        EXPECT_EQ(app.order, expected[mode]);
    }
    mode = 0;
}

TEST(WindowRendererTest, KeepsAReadableFrameOfAWindowOnRequest) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 120, 80, 0);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << SDL_GetError();
    }
    {
        auto renderer = SdlRenderer::createForWindow(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->getFrameSize(), Size(120, 80));
        const Vertex v[4] = {{{10, 10}, {0, 255, 0, 255}, {}},
                             {{50, 10}, {0, 255, 0, 255}, {}},
                             {{50, 30}, {0, 255, 0, 255}, {}},
                             {{10, 30}, {0, 255, 0, 255}, {}}};
        const int quad[6] = {0, 1, 3, 1, 2, 3};
        renderer->beginFrame();
        renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
        renderer->endFrame();  // straight into the window
        renderer->setFrameReadable(true);
        renderer->beginFrame();
        renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
        renderer->endFrame();  // presented; the frame stays readable
        EXPECT_EQ(renderer->readPixel(20, 20), Color4B(0, 255, 0, 255));
        EXPECT_EQ(renderer->readPixel(60, 20), Color4B(0, 0, 0, 255));
        EXPECT_TRUE(renderer->setFrameSize(60, 40));
        EXPECT_EQ(renderer->getFrameSize(), Size(60, 40));
        renderer->setFrameReadable(false);
        EXPECT_TRUE(renderer->setFrameSize(80, 50));
        EXPECT_EQ(renderer->getFrameSize(), Size(80, 50));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace desktop
#endif
