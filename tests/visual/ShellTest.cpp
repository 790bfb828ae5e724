// The desktop shell run for real: headless bounded runs with the demo and with an
// application, and the window path on SDL's dummy video driver.
#ifdef HAVE_DESKTOP_SHELL
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DesktopShell.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppLifecycle.h"

namespace desktop {
namespace {

using namespace engine;

// Gives each test a scratch folder for screenshots and, at the end, resets the Director, which is
// one object for the whole process: a scene run by one test must not reach the next.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test programs running side by side out of each other's
        // folder.
        dir = (std::filesystem::temp_directory_path() / ("shell-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error_code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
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
        // The tests compute their sample points from this 200 x 100 design: the 20 x 20 square
        // centred at (100, 50) covers 90 to 110 across and 40 to 60 up. Changing either moves the
        // pixels they look at.
        Director::getInstance()->setDesignResolutionSize(200, 100, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        auto* square = Sprite::createWithTexture(Texture::createWithSurface(s));
        square->setPosition(100, 50);
        scene->addChild(square);
        // Sums the steps the scene is given, so a test can compare game time with the length of
        // the run. The callback holds this, so the app must outlive the last tick of its scene.
        scene->schedule([this](float dt) { time += dt; }, "clock");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
    double time = 0;
};

// Reads one pixel of a PNG, counting rows from the top as the file stores them. A file that cannot
// be loaded gives a default colour rather than a failure. RGBA32 puts the bytes in the order r, g,
// b, a on either byte order, and rows are stepped by pitch because they may be padded.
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
    // Without an application the shell runs its demo.
    ASSERT_EQ(runShell(options, nullptr), 0);
    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 683);
    EXPECT_EQ(shot->h, 384);
    SDL_FreeSurface(shot);
}

// At scale 2 the square covers 180 to 220 across and 80 to 120 down. (200, 100) is its centre and
// (170, 100) lies 10 pixels left of its edge, so a wrong scale or offset shows in one of the two.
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
    // Half a second at 60 frames a second is 30 steps; the tolerance allows one step more or less.
    EXPECT_NEAR(app.time, 0.5, 1.0 / 60.0 + 1e-6) << "30 fixed frames, not wall time";
    EXPECT_EQ(pixelOf(options.screenshotPath, 200, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelOf(options.screenshotPath, 170, 100), Color4B(0, 0, 0, 255));
}

// Replayed trips and the system's own app events take one path: SDL's event queue.
TEST_F(ShellTest, TripsComeThroughSdlsAppEventsWhetherReplayedOrSentFromAnotherThread) {
    // These are static because the hook below is registered for the rest of the process and
    // outlives this test's locals; a lambda can also use statics without capturing them.
    static bool active = false;
    static std::vector<Uint32> seen;
    static std::thread sender;
    seen.clear();
    // The static initialiser registers the hook once even if the test is repeated in the same
    // process; a second copy would inject every trip twice.
    static const bool registered = [] {
        ShellExtension extension;
        extension.beforeFrame = [](long long frame) {
            // Later runs of the shell in this process call the hook too; the flag keeps it quiet
            // outside this test.
            if (!active) return;
            if (frame == 2) injectInput({ShellInput::Kind::Background});
            if (frame == 4) injectInput({ShellInput::Kind::Foreground});
            if (frame == 6) sender = std::thread(AppLifecycle::pushBackground);
            // Joining here means the push is complete before the run goes on, and so before seen
            // is read. The run must get past frame 7: a std::thread still joinable when it is
            // destroyed ends the process.
            if (frame == 7) sender.join();
        };
        registerShellExtension(extension);
        return true;
    }();
    (void)registered;
    // SDL calls a watch as the event is added, on the thread that adds it, so the trip of frame 6
    // can be recorded from the sender thread. The range check relies on SDL numbering its app
    // events in one block, from terminating to did-enter-foreground.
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
    // Cleared before the first ASSERT, which would leave the test early and keep the hook working
    // in later runs.
    active = false;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"launch", "background", "foreground", "background"}))
        << "the last trip was sent from another thread; the close finds the app away already";
    // SDL announces each trip with a will and a did event, while the app is called once for the
    // pair: six events here against three calls after the launch.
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
    // SetUp creates dir but not the folders below it, so the frame is run and writing the picture
    // is what fails.
    options.screenshotPath = dir + "/missing/folder/shot.png";
    EXPECT_EQ(runShell(options, nullptr), 1);
}

// A 120 x 80 window on SDL's dummy video driver (drawn by its software renderer).
class WindowRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument, 0, leaves a driver already chosen in the environment in place.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // A machine without a usable video driver skips these tests instead of failing them.
        // TearDown still runs after a skip, so video and window record how far the setup came.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        video = true;
        window = SDL_CreateWindow("test", 0, 0, 120, 80, 0);
        if (!window) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        // Pictures a test made are handed to the pool; let them go with the window.
        engine::AutoreleasePool::getInstance().clear();
        // The window goes before the video subsystem it belongs to.
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    bool video = false;
};

// The end of the process tells the app first, then saves once: at the program's close, and
// at SDL's terminate (Android's), also when the app is away already.
class TerminatingApp : public RecordingApp {
  public:
    // Kept apart from calls so that launch and foreground do not get in the way of the order being
    // checked.
    std::vector<std::string> order;
    void applicationWillTerminate() override { order.push_back("terminate"); }
    void applicationDidEnterBackground() override {
        order.push_back("save");
        RecordingApp::applicationDidEnterBackground();
    }
};

TEST_F(ShellTest, TheEndTellsTheAppItTerminatesBeforeItsFinalSave) {
    // Tells the registered hook what to do: 0 leaves the run to its close, 1 pushes a terminate at
    // frame 3, 2 also sends the app away at frame 1. It is static because the hook outlives the
    // test.
    static int mode = 0;
    static const bool registered = [] {
        ShellExtension extension;
        extension.beforeFrame = [](long long frame) {
            if (mode >= 2 && frame == 1) injectInput({ShellInput::Kind::Background});
            if (mode >= 1 && frame == 3) {
                SDL_Event event{};
                event.type = SDL_APP_TERMINATING;
                // SDL copies the event into its queue, so the local one may go out of scope at
                // once.
                SDL_PushEvent(&event);
            }
        };
        registerShellExtension(extension);
        return true;
    }();
    (void)registered;
    // Indexed by mode. In the last row the first save comes from the trip at frame 1, the
    // terminate and second save from frame 3, and the close at the end of the 6 frames adds
    // nothing.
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
    // The hook stays registered, so it must go back to injecting nothing before another test runs
    // the shell.
    mode = 0;
}

// A window is drawn into directly; a frame kept readable goes through a texture of its own
// and can still be read after it was presented.
TEST_F(WindowRendererTest, KeepsAReadableFrameOfAWindowOnRequest) {
    {
        // The inner block ends the renderer's life before TearDown destroys the window it draws
        // into.
        auto renderer = SdlRenderer::createForWindow(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->getFrameSize(), Size(120, 80));
        const Vertex v[4] = {{{10, 10}, {0, 255, 0, 255}, {}},
                             {{50, 10}, {0, 255, 0, 255}, {}},
                             {{50, 30}, {0, 255, 0, 255}, {}},
                             {{10, 30}, {0, 255, 0, 255}, {}}};
        // Two triangles that share the diagonal from corner 1 to corner 3.
        const int quad[6] = {0, 1, 3, 1, 2, 3};
        renderer->beginFrame();
        renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
        renderer->endFrame();  // straight into the window
        renderer->setFrameReadable(true);
        renderer->beginFrame();
        renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
        renderer->endFrame();  // presented; the frame stays readable
        // The quad spans 10 to 50 across and 10 to 30 up: the first point is inside, the second 10
        // pixels to its right.
        EXPECT_EQ(renderer->readPixel(20, 20), Color4B(0, 255, 0, 255));
        EXPECT_EQ(renderer->readPixel(60, 20), Color4B(0, 0, 0, 255));
        // Resizing has to work in both modes, with the readable frame's own texture and without
        // it.
        EXPECT_TRUE(renderer->setFrameSize(60, 40));
        EXPECT_EQ(renderer->getFrameSize(), Size(60, 40));
        renderer->setFrameReadable(false);
        EXPECT_TRUE(renderer->setFrameSize(80, 50));
        EXPECT_EQ(renderer->getFrameSize(), Size(80, 50));
    }
}

// A frame that hands the renderer the draws it presented last time is neither drawn nor
// presented, in a window as off-screen; whatever took the window's picture draws it again.
TEST_F(WindowRendererTest, AFrameThatDrawsWhatWasPresentedIsNeitherDrawnNorPresented) {
    {
        struct Step {
            const char* what;
            float x;  // where the quad lies
            std::function<void(SdlRenderer&)> before;
            int drawn;                // frames drawn and presented
            // -1 stands for the same count as in a window.
            int drawnOffscreen = -1;  // where it differs: an off-screen frame is always readable
        };
        // The steps build on each other: each is compared with the frame the one before it left,
        // so their order matters. Making the frame readable costs a window one more drawing, but
        // not the off-screen renderer.
        const Step steps[] = {
            {"the first frame", 10, nullptr, 1},
            {"the same draws", 10, nullptr, 0},
            {"the same draws again", 10, nullptr, 0},
            {"a moved quad", 30, nullptr, 1},
            {"the picture taken (uncovered)", 30, [](SdlRenderer& r) { r.forgetKeptFrame(); }, 1},
            {"a new size", 30, [](SdlRenderer& r) { r.setFrameSize(100, 70); }, 1},
            {"the same draws at that size", 30, nullptr, 0},
            {"a frame made readable", 30, [](SdlRenderer& r) { r.setFrameReadable(true); }, 1, 0},
            {"the same draws, readable", 30, nullptr, 0},
        };
        auto windowed = SdlRenderer::createForWindow(window);
        auto offscreen = SdlRenderer::createOffscreen(120, 80);
        ASSERT_NE(windowed, nullptr);
        ASSERT_NE(offscreen, nullptr);
        for (SdlRenderer* renderer : {windowed.get(), offscreen.get()}) {
            SCOPED_TRACE(renderer == windowed.get() ? "window" : "off-screen");
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                // Runs before the counters are read, so the differences below cover the frame
                // alone.
                if (step.before) step.before(*renderer);
                const std::uint64_t drawn = renderer->getFramesDrawn();
                const std::uint64_t presented = renderer->getFramesPresented();
                const Vertex v[4] = {{{step.x, 10}, {0, 255, 0, 255}, {}},
                                     {{step.x + 40, 10}, {0, 255, 0, 255}, {}},
                                     {{step.x + 40, 30}, {0, 255, 0, 255}, {}},
                                     {{step.x, 30}, {0, 255, 0, 255}, {}}};
                const int quad[6] = {0, 1, 3, 1, 2, 3};
                renderer->beginFrame();
                renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
                renderer->endFrame();
                const int expected = renderer == offscreen.get() && step.drawnOffscreen >= 0
                                         ? step.drawnOffscreen
                                         : step.drawn;
                EXPECT_EQ(renderer->getFramesDrawn() - drawn, std::uint64_t(expected));
                EXPECT_EQ(renderer->getFramesPresented() - presented, std::uint64_t(expected));
            }
            // The quad ended at 30 to 70. The point at 15 lay in its first place, 10 to 50, and
            // must be black again; reading it from the window works because the steps left the
            // frame readable.
            EXPECT_EQ(renderer->readPixel(35, 20), Color4B(0, 255, 0, 255));
            EXPECT_EQ(renderer->readPixel(15, 20), Color4B(0, 0, 0, 255));
        }
    }
}

// SDL's software renderer draws into the window's own surface, which keeps its pixels: a
// change redraws only where it lies, and what is left is the picture drawn whole.
TEST_F(WindowRendererTest, ASoftwareWindowRedrawsOnlyWhatChanged) {
    {
        auto renderer = SdlRenderer::createForWindow(window);
        ASSERT_NE(renderer, nullptr);
        // Draws a green quad that stays at 10 to 30 across and a red one, also 20 wide, at
        // movingX; between frames the red one is the sole change.
        auto frame = [&renderer](float movingX) {
            renderer->beginFrame();
            for (const auto& [x, colour] : {std::pair{10.f, Color4B(0, 255, 0, 255)},
                                            std::pair{movingX, Color4B(255, 0, 0, 255)}}) {
                const Vertex v[4] = {{{x, 10}, colour, {}},
                                     {{x + 20, 10}, colour, {}},
                                     {{x + 20, 30}, colour, {}},
                                     {{x, 30}, colour, {}}};
                const int quad[6] = {0, 1, 3, 1, 2, 3};
                renderer->drawTriangles(nullptr, v, 4, quad, 6, BlendMode::Normal);
            }
            renderer->endFrame();
        };
        // Reads through SDL itself, since this renderer is never asked for a readable frame. SDL
        // counts rows from the top and the tests from the bottom, so y = 20 becomes row 59 of 80.
        // The mask drops the alpha byte, leaving red, green and blue.
        auto at = [&renderer](int x, int y) {
            Uint32 pixel = 0;
            const SDL_Rect one{x, 80 - 1 - y, 1, 1};
            SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                                 4);
            return pixel & 0xffffffu;
        };
        frame(50);
        EXPECT_EQ(renderer->getRedrawnPixels(), 120 * 80);
        frame(80);
        EXPECT_GT(renderer->getRedrawnPixels(), 0);
        // The old and new places of the quad are 20 x 20 each, 800 pixels together. The limit of
        // 4800, half the window, leaves room for margins but not for a whole redraw.
        EXPECT_LT(renderer->getRedrawnPixels(), 120 * 80 / 2) << "the moved quad's areas only";
        EXPECT_EQ(at(15, 20), 0x00ff00u) << "kept from the frame before";
        EXPECT_EQ(at(55, 20), 0x000000u) << "where the quad was";
        EXPECT_EQ(at(85, 20), 0xff0000u) << "where it is";
        renderer->setDirtyRectangles(false);
        // The same kind of move as before, which would redraw a part if the rectangles were still
        // on.
        frame(50);
        EXPECT_EQ(renderer->getRedrawnPixels(), 120 * 80) << "drawn whole when asked";
    }
}

// A software window makes its opaque pictures in its own format, so copying them converts
// nothing; they still fade and tint as pictures with alpha do, and transparent ones keep it.
TEST_F(WindowRendererTest, OpaquePicturesAreMadeInTheWindowsFormatAndStillFade) {
    {
        auto renderer = SdlRenderer::createForWindow(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->getOpaqueTextureFormat(), SDL_GetWindowPixelFormat(window));
        EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(renderer->getTextureFormat()));
        auto solid = [](Uint8 alpha) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, alpha));
            return RefPtr<Texture>(Texture::createWithSurface(s));
        };
        const RefPtr<Texture> opaque = solid(255), seeThrough = solid(128);
        ASSERT_TRUE(opaque->isOpaque());
        // Needed so that the pixels can be read back after endFrame has presented them.
        renderer->setFrameReadable(true);
        struct Draw {
            const Texture* picture;
            float x;
            Color4B tint;
            Color4B expected;
        };
        // Over the black clear a half-faded red gives 255 * 128 / 255 = 128, whether the 128 comes
        // from the tint's alpha, the tint's red or the picture's own alpha. An opaque picture that
        // lost its fading would show 255 in the second row.
        const Draw draws[] = {
            {opaque.get(), 0, {255, 255, 255, 255}, {255, 0, 0, 255}},
            {opaque.get(), 20, {255, 255, 255, 128}, {128, 0, 0, 255}},
            {opaque.get(), 40, {128, 255, 255, 255}, {128, 0, 0, 255}},
            {seeThrough.get(), 60, {255, 255, 255, 255}, {128, 0, 0, 255}},
        };
        renderer->beginFrame();
        for (const Draw& d : draws) {
            // v runs from 1 at the bottom edge to 0 at the top, because picture rows go down while
            // y goes up.
            const Vertex v[4] = {{{d.x, 0}, d.tint, {0, 1}},
                                 {{d.x + 20, 0}, d.tint, {1, 1}},
                                 {{d.x + 20, 20}, d.tint, {1, 0}},
                                 {{d.x, 20}, d.tint, {0, 0}}};
            const int quad[6] = {0, 1, 3, 1, 2, 3};
            renderer->drawTriangles(d.picture, v, 4, quad, 6, BlendMode::Normal);
        }
        renderer->endFrame();
        for (const Draw& d : draws) {
            const Color4B got = renderer->readPixel(int(d.x) + 10, 10);
            // Blending may round red by a level or two; the other channels have nothing to round
            // and must match exactly.
            EXPECT_NEAR(got.r, d.expected.r, 2) << d.x;
            EXPECT_EQ(got.g, 0) << d.x;
            EXPECT_EQ(got.b, 0) << d.x;
            EXPECT_EQ(got.a, 255) << d.x;
        }
    }
}

}  // namespace
}  // namespace desktop
#endif
