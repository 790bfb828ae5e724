// Boots the real game headless the way the desktop shell does, for tests: a fresh writable
// folder, the build's Resources, a frame size and dpi of the test's choosing, silent audio
// that records what would have played, an off-screen renderer (so screenshots work) and a
// recording host (or, for the sandbox VM's tests, the real JNI host services). Then it steps frames
// with a fixed frame time, taps and drags at design coordinates, and reads back log lines, standard
// output, sounds and the profile.
//
//   GameHarness game;                  // 1366 x 768 at 160 dpi, launched
//   game.advance(3.1f);                // logo, fade, lobby
//   game.tap(game.centreOf("city1"));
//   EXPECT_TRUE(game.hasStdout("Theme selected: city1"));
//
// Each harness makes its own GameApplication, and with it a fresh game context (profile,
// audio manager, ledger, round counter): no game state carries over from the test before.
// Only one GameHarness may exist at a time (the engine's director is one per process).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hostsupport/RecordingHost.h"
#include "support/Harness.h"

class GameApplication;
class GameContext;
class PlayerProfile;

namespace engine {
class SdlRenderer;
}

class GameHarness {
  public:
    struct Options {
        engine::Size frameSize{1366.f, 768.f};
        float dpi = 160.f;
        float frameTime = 1.f / 60.f;
        // Fixes every shuffle and random default; the system's source when empty.
        std::optional<uint64_t> seed;
        // Off: nothing is drawn (faster); screenshot() then fails.
        bool draw = true;
        // Runs before launch with the profile that will be saved as "profile.dat" in the
        // writable folder, so the game loads it; no file is written when empty.
        std::function<void(PlayerProfile&)> storedProfile;
        // Off: the test calls launch() itself (for instance after writing its own files).
        bool launch = true;
        // On, the game may end itself as on the desktop (quitRequests() counts the asks);
        // off, it cannot, as on a phone.
        bool canQuit = true;
        // On: the game talks to a Java host over JNI (the sandbox VM) instead of recording.
        bool javaHost = false;
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // applicationDidFinishLaunching, as the shell calls it. Returns what it returned.
    bool launch();
    GameApplication& app() { return *application; }

    // --- Time.
    void step();
    void step(float dt);
    // Whole fixed frames covering `seconds` (see engine::Harness::advance); returns how many.
    int advance(float seconds);
    // Steps until `done` holds or `seconds` pass; true when it held.
    bool advanceUntil(const std::function<bool()>& done, float seconds);
    double elapsed() const { return harness->elapsed(); }
    float frameTime() const { return harness->frameTime(); }

    // --- Touches at design coordinates, through the real dispatcher.
    void touchDown(const engine::Vec2& p, int id = 0);
    void touchMove(const engine::Vec2& p, int id = 0);
    void touchUp(const engine::Vec2& p, int id = 0);
    void touchCancel(const engine::Vec2& p, int id = 0);
    void tap(const engine::Vec2& p, int id = 0);
    // Down at `from`, `moves` evenly spaced moves with a frame after each, up at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 8, int id = 0);

    // --- Keys and the mouse wheel, through the real dispatcher; true when something took it.
    bool pressKey(engine::KeyCode key);
    bool turnWheel(const engine::Vec2& p, const engine::Vec2& notches);
    // Times the game asked to end the program (as the desktop's window close would).
    int quitRequests() const { return quits; }

    // --- Nodes.
    // Replaces the running scene with `scene` and steps one frame of no time, so it is
    // running when this returns (a test's own scene, or one of the game's made directly).
    void run(engine::Scene* scene);
    engine::Scene* scene() const;
    // Depth-first by name in the running scene (a transition's incoming scene included).
    engine::Node* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    // First node of type T, depth-first, in the running scene (or a transition's next one).
    template <class T>
    T* findFirst() const {
        T* found = nullptr;
        forEachNode([&found](engine::Node* node) {
            if (!found) found = dynamic_cast<T*>(node);
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> all;
        forEachNode([&all](engine::Node* node) {
            if (T* typed = dynamic_cast<T*>(node)) all.push_back(typed);
        });
        return all;
    }
    // Every node of the running scene (and of a transition's incoming scene), depth-first.
    void forEachNode(const std::function<void(engine::Node*)>& visit) const;
    // World (design) position of the centre of a node's content rectangle.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Same for the first node with that name; (−1, −1) when there is none.
    engine::Vec2 centreOf(const std::string& name) const;

    // --- What the game said.
    std::vector<std::string> logLines() const { return harness->logLines(); }
    bool hasLog(const std::string& text) const { return harness->hasLog(text); }
    void clearLog() { harness->clearLog(); }
    // Standard output written while the harness ran game code, split into lines (a last
    // line without '\n' included).
    std::vector<std::string> stdoutLines() const;
    const std::string& stdoutText() const { return output; }
    bool hasStdout(const std::string& text) const;
    void clearStdout() { output.clear(); }
    // Runs `code` with its standard output captured like the harness's own calls.
    void captureStdout(const std::function<void()>& code);

    // --- Sounds, from the silent backend: effect names as the game asked for them.
    engine::SilentAudioBackend& audio() const { return *silent; }
    std::vector<std::string> playedEffects() const;
    void clearSounds() { silent->clearRecord(); }

    // --- The game's context (made fresh with the application) and its profile and files.
    GameContext& context() const;
    // The recording host's calls and clock; only without javaHost.
    RecordingHost& host() const;
    PlayerProfile& profile() const;
    const std::string& writableDir() const { return harness->writableDir(); }
    std::string profilePath() const { return writableDir() + "profile.dat"; }

    // --- Lifecycle, as the shell maps minimise / restore / close.
    void toBackground();
    void toForeground();

    // Draws one frame of no time and writes it as PNG (folders made as needed).
    bool screenshot(const std::string& path);
    engine::SdlRenderer* renderer() const { return sdl.get(); }

    // Where the build put Resources (holding "HD").
    static std::string resourceRoot();
    // <build>/screenshots/, made when first asked for.
    static std::string screenshotDir();

  private:
    Options options;
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::SdlRenderer> sdl;
    std::unique_ptr<GameApplication> application;
    engine::SilentAudioBackend* silent = nullptr;  // owned by the audio engine
    RecordingHost* recording = nullptr;            // owned by the game context
    std::string output;
    int quits = 0;
};
