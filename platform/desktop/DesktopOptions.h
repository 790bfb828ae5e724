// What the desktop shell is asked to do from its command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OptionParser.h"

namespace desktop {

struct DesktopOptions {
    bool headless = false;            // off-screen surface, silent audio, no window
    std::optional<long long> frames;  // stop after this many frames
    std::optional<double> seconds;    // stop once this much (fixed-step) time has passed
    int frameWidth = 1366;
    int frameHeight = 768;
    std::optional<double> dpi;   // replaces what the display reports
    std::string screenshotPath;  // PNG of the last frame, written at the end
    std::string writableDir;     // replaces the user's data folder
    bool demo = false;           // the engine demo even when a game is linked
    bool help = false;

    // With --frames or --seconds the clock advances by the animation interval per frame.
    bool isBounded() const { return frames.has_value() || seconds.has_value(); }
};

// Registers the shell's options, writing into `options`.
void addDesktopOptions(OptionParser& parser, DesktopOptions& options);

struct DesktopParseResult {
    DesktopOptions options;
    std::string error;  // "" when every argument was understood
    std::string usage;
};

// The shell's options alone (the game adds its own to an OptionParser of its own making).
DesktopParseResult parseDesktopOptions(const std::vector<std::string>& arguments,
                                       const std::string& program = "quorvel-casino");

}  // namespace desktop
