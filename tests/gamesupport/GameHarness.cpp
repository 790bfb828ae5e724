/*
 * Boots one game on the test engine and drives it frame by frame, appending what it prints to one
 * shared string. The constructor prepares the engine harness, renderer, silent audio, resource
 * paths, random source, stored profile and quit handler before it makes and launches the
 * application, since launching reads them. The destructor stops the music, drops the engine
 * harness before the application, then clears the process-wide state so the next game starts
 * clean. Input and time calls go through the engine harness inside a stdout redirect, while the
 * node queries walk the running scene's tree.
 */
#include "gamesupport/GameHarness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Views/App/GameApplication.h"
#include "Host/GameContext.h"
#include "Host/AudioManager.h"
#include "Logic/Support/Random.h"
#include "Logic/Profile/PlayerProfile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/RenderView.h"
#include "engine/text/FontCache.h"

namespace {

// Points file descriptor 1 at a temporary file for its lifetime and hands back what was
// written. Nested captures leave the outer one in charge.
class StdoutRedirect {
  public:
    // The counter is shared by all instances. When code run by captureStdout() calls step(), the
    // outer redirect raises depth from 0 to 1, so the inner one sees 1, returns at once and holds
    // neither file nor descriptor.
    explicit StdoutRedirect(std::string& sink) : sink(sink) {
        if (depth++ > 0) return;
        // Text buffered before the capture must leave through the old descriptor, or it would turn
        // up in the captured output.
        std::fflush(stdout);
        file = std::tmpfile();
        saved = file ? ::dup(STDOUT_FILENO) : -1;
        // When no temporary file could be made, saved is already -1 and fileno() is not reached
        // with a null file. After any failure saved ends as -1, which tells the destructor to
        // leave descriptor 1 alone.
        if (saved < 0 || ::dup2(::fileno(file), STDOUT_FILENO) < 0) {
            if (saved >= 0) ::close(saved);
            saved = -1;
        }
    }
    ~StdoutRedirect() {
        if (--depth > 0) return;
        // Flushed while descriptor 1 still points at the file; after the restore the buffered tail
        // would go to the real output.
        std::fflush(stdout);
        if (saved >= 0) {
            ::dup2(saved, STDOUT_FILENO);
            ::close(saved);
        }
        if (!file) return;
        // The duplicated descriptor shares its offset with the file, so after the writes it stands
        // at the end and reading must start over.
        std::rewind(file);
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) sink.append(buffer, got);
        std::fclose(file);
    }
    StdoutRedirect(const StdoutRedirect&) = delete;
    StdoutRedirect& operator=(const StdoutRedirect&) = delete;

  private:
    // A plain int without a lock: redirects belong on one thread.
    static inline int depth = 0;
    std::string& sink;
    std::FILE* file = nullptr;
    int saved = -1;
};

// A parent is visited before its children, which fixes what "first" means for the searches. A null
// node is skipped, so having no running scene is fine.
void visitTree(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (!node) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) visitTree(child, visit);
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const Options& value) : options(value) {
    engine::Harness::Options engineOptions;
    engineOptions.frameSize = options.frameSize;
    // The same size for both, so a touch at (100, 50) names the same point in the frame and in the
    // design.
    engineOptions.designSize = options.frameSize;
    engineOptions.frameTime = options.frameTime;
    harness = std::make_unique<engine::Harness>(engineOptions);

    if (options.draw) {
        sdl = engine::SdlRenderer::createOffscreen(static_cast<int>(options.frameSize.width),
                                                   static_cast<int>(options.frameSize.height));
        // createOffscreen() may give nothing; the game then runs undrawn and screenshot() returns
        // false.
        if (sdl) harness->setRenderer(sdl.get());
    }
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move below, which hands ownership to the audio engine.
    silent = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    engine::Device::setDPI(options.dpi);
    engine::RenderView::destroy();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot());
    files->setSearchPaths({});

    if (options.seed) {
        baccarat::seedRandomSource(*options.seed);
    } else {
        // An empty source replaces the seeded one an earlier game may have set.
        baccarat::setRandomSource({});
    }
    // Needs the writable folder the engine harness set up, and must precede launch, which loads
    // the file.
    if (options.storedProfile) {
        PlayerProfile stored;
        options.storedProfile(stored);
        stored.Save("profile.dat");
    }

    if (options.canQuit) {
        // The handler holds this object, so the destructor replaces it before the object is gone.
        engine::Application::setQuitHandler([this] { ++quits; });
    } else {
        engine::Application::setQuitHandler(nullptr);
    }
    std::unique_ptr<RecordingHost> host;
    if (!options.javaHost) {
        host = std::make_unique<RecordingHost>();
        recording = host.get();
    }
    application = std::make_unique<GameApplication>(std::move(host));
    if (options.launch) launch();
}

GameHarness::~GameHarness() {
    {
        // The inner block ends the capture before output is destroyed, and keeps teardown messages
        // off the real output.
        StdoutRedirect redirect(output);
        application->getContext().audio().StopBackgroundMusic();
        harness.reset();
        application.reset();
    }
    engine::Application::setQuitHandler(nullptr);
    // The caches are emptied while the renderer still exists; sdl is released last.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FontCache::getInstance()->clear();
    engine::AudioEngine::getInstance()->reset();
    engine::RenderView::destroy();
    engine::FileUtils::getInstance()->setSearchPaths({});
    baccarat::setRandomSource({});
    sdl.reset();
}

bool GameHarness::launch() {
    StdoutRedirect redirect(output);
    application->initGLContextAttrs();
    return application->applicationDidFinishLaunching();
}

void GameHarness::step() {
    StdoutRedirect redirect(output);
    harness->step();
}

void GameHarness::step(float dt) {
    StdoutRedirect redirect(output);
    harness->step(dt);
}

int GameHarness::advance(float seconds) {
    StdoutRedirect redirect(output);
    return harness->advance(seconds);
}

// The condition is asked before the clock, so one that already holds costs no frame and one met by
// the last frame still counts. With 0.25 s frames and seconds = 1, done is asked five times around
// four steps before false comes back.
bool GameHarness::advanceUntil(const std::function<bool()>& done, float seconds) {
    StdoutRedirect redirect(output);
    const double end = harness->elapsed() + seconds;
    while (!done()) {
        if (harness->elapsed() >= end) return false;
        harness->step();
    }
    return true;
}

void GameHarness::touchDown(const engine::Vec2& p, int id) {
    StdoutRedirect redirect(output);
    harness->touchDown(p, id);
}

void GameHarness::touchMove(const engine::Vec2& p, int id) {
    StdoutRedirect redirect(output);
    harness->touchMove(p, id);
}

void GameHarness::touchUp(const engine::Vec2& p, int id) {
    StdoutRedirect redirect(output);
    harness->touchUp(p, id);
}

void GameHarness::touchCancel(const engine::Vec2& p, int id) {
    StdoutRedirect redirect(output);
    harness->touchCancel(p, id);
}

void GameHarness::tap(const engine::Vec2& p, int id) {
    StdoutRedirect redirect(output);
    harness->tap(p, id);
}

// With moves = 4 from x = 0 to x = 100, the touch moves to 25, 50, 75 and 100 with a frame after
// each. With moves = 0 it goes down, waits one frame and lifts at the target. No frame is stepped
// here after the release.
void GameHarness::drag(const engine::Vec2& from, const engine::Vec2& to, int moves, int id) {
    StdoutRedirect redirect(output);
    harness->touchDown(from, id);
    harness->step();
    for (int i = 1; i <= moves; ++i) {
        const float t = float(i) / float(std::max(moves, 1));
        harness->touchMove(from + (to - from) * t, id);
        harness->step();
    }
    harness->touchUp(to, id);
}

bool GameHarness::pressKey(engine::KeyCode key) {
    StdoutRedirect redirect(output);
    return harness->pressKey(key);
}

bool GameHarness::turnWheel(const engine::Vec2& p, const engine::Vec2& notches) {
    StdoutRedirect redirect(output);
    return harness->turnWheel(p, notches);
}

void GameHarness::run(engine::Scene* scene) {
    StdoutRedirect redirect(output);
    harness->run(scene);
}

engine::Scene* GameHarness::scene() const {
    return harness->scene();
}

// During a fade the running scene is the transition itself, so the scene it leads to is walked
// second.
void GameHarness::forEachNode(const std::function<void(engine::Node*)>& visit) const {
    engine::Scene* running = scene();
    visitTree(running, visit);
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(running))
        visitTree(fade->getIncomingScene(), visit);
}

engine::Node* GameHarness::find(const std::string& name) const {
    engine::Node* found = nullptr;
    forEachNode([&](engine::Node* node) {
        // The walk cannot stop early, so this test keeps the first match when names repeat.
        if (!found && node->getName() == name) found = node;
    });
    return found;
}

// A 200 x 100 node gives the local point (100, 50), which the node then converts to world space.
// The node must not be null.
engine::Vec2 GameHarness::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Vec2 GameHarness::centreOf(const std::string& name) const {
    const engine::Node* node = find(name);
    return node ? centreOf(node) : engine::Vec2(-1.f, -1.f);
}

// "a\nb" gives two lines and "a\n" just one, while "a\n\nb" keeps its empty middle line.
std::vector<std::string> GameHarness::stdoutLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(output.substr(start));
            break;
        }
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool GameHarness::hasStdout(const std::string& text) const {
    return output.find(text) != std::string::npos;
}

void GameHarness::captureStdout(const std::function<void()>& code) {
    StdoutRedirect redirect(output);
    code();
}

std::vector<std::string> GameHarness::playedEffects() const {
    std::vector<std::string> names;
    for (const auto& effect : silent->getPlayedEffects()) names.push_back(effect.file);
    return names;
}

GameContext& GameHarness::context() const {
    return application->getContext();
}

RecordingHost& GameHarness::host() const {
    if (!recording) std::abort();  // a javaHost game records nothing here
    return *recording;
}

PlayerProfile& GameHarness::profile() const {
    return application->getContext().profile();
}

void GameHarness::toBackground() {
    StdoutRedirect redirect(output);
    // Held touches are cancelled while the game is still in the foreground.
    engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    application->applicationDidEnterBackground();
}

void GameHarness::toForeground() {
    StdoutRedirect redirect(output);
    application->applicationWillEnterForeground();
}

bool GameHarness::screenshot(const std::string& path) {
    if (!sdl) return false;
    engine::Director::markFrameDirty();  // drawn even when nothing changed since the last frame
    step(0.f);
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to make. A folder that cannot be made is left for the
    // save to report through its result.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    return sdl->saveScreenshot(path);
}

std::string GameHarness::resourceRoot() {
    return GAME_TEST_RESOURCE_ROOT;
}

std::string GameHarness::screenshotDir() {
    std::error_code ignored;
    std::filesystem::create_directories(GAME_TEST_SCREENSHOT_DIR, ignored);
    return std::string(GAME_TEST_SCREENSHOT_DIR) + "/";
}
