// The desktop program around the engine: window (or off-screen surface), renderer, audio,
// services, the frame loop and the mapping of SDL events onto touches and the app's
// background / foreground calls. Other parts of the program plug in as extensions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "engine/input/EventKeyboard.h"

namespace engine {
class Application;
class SdlRenderer;
}  // namespace engine

namespace desktop {

// One thing the player did, as the shell hands it to the game: a touch in design
// coordinates, a key, a turn of the mouse wheel over a point, a trip to the background or
// back, or the end of the program.
struct ShellInput {
    enum class Kind { Down, Move, Up, Key, Wheel, Text, Background, Foreground, Quit };
    Kind kind = Kind::Quit;
    float x = 0.f;  // touches and the wheel
    float y = 0.f;
    float dx = 0.f;  // the wheel, in notches (dy > 0 turned away from the user)
    float dy = 0.f;
    engine::KeyCode key = engine::KeyCode::Back;  // keys
    std::string text = {};                        // typed text (UTF-8, as typed)
};

// The keys the desktop gives the game, for --help and the README.
extern const char* const DESKTOP_KEYS_HELP;

// Hooks for code that lives beside the shell (the game's options, the Java host, input
// replay). Every member may be empty.
struct ShellExtension {
    std::function<void(OptionParser&)> addOptions;     // before the command line is parsed
    std::function<bool()> start;                       // engine ready, before launch; false: exit 1
    std::function<void(long long frame)> beforeFrame;  // every frame, before the director runs
    std::function<void(engine::SdlRenderer&, long long frame)> afterFrame;
    // After the last frame, before the final trip to the background (which saves): deliver
    // what is still owed to the game here, so it is in that save.
    std::function<void()> beforeClose;
    std::function<void()> stop;  // after the final background, before shutdown
    // After stop: true when something the extension was asked to write failed (exit 1).
    std::function<bool()> failed;
    // Every input that came from the window (not the injected ones), before it is handled.
    std::function<void(const ShellInput&)> onInput;
};

// Handled before the next frame runs, exactly as if it came from the window. Call it from
// the main thread (an extension's beforeFrame is the place).
void injectInput(const ShellInput& input);

// Call before main() runs the shell (a static object in the extension's file will do).
void registerShellExtension(ShellExtension extension);
const std::vector<ShellExtension>& getShellExtensions();

// True once SIGTERM or SIGINT asked the run to end: whatever waits gives up and the run
// closes as the window's close would.
bool stopRequested();

// Runs `app` (or the engine demo when null) until the window closes or the bounds of
// --frames / --seconds are reached. Returns the process exit status.
int runShell(const DesktopOptions& options, engine::Application* app);

}  // namespace desktop
