/*
 * Ties each command-line option to a field of DesktopOptions through callbacks that the parser
 * runs while parsing. A value callback checks its text first and writes the field only if it
 * passes, returning an empty string for success or a message for the user. Fields whose option is
 * not given keep their defaults, and an unset optional stays distinguishable from a chosen value.
 */
#include "DesktopOptions.h"

namespace desktop {

// The callbacks keep a reference to `o`, so it must stay alive and in place until parsing is done.
void addDesktopOptions(OptionParser& parser, DesktopOptions& o) {
    parser.addFlag("headless",
                   "draw off-screen with silent audio and no window; never sleeps: runs "
                   "as fast as it can (fixed frame time)",
                   [&o] { o.headless = true; });
    parser.addValue("frames", "N", "stop after N frames (fixed frame time)",
                    [&o](std::string_view v) -> std::string {
                        long long n = 0;
                        if (!parseInteger(v, 1, 1000000000, n))
                            return "expected a whole number from 1";
                        // Giving the optional a value also makes isBounded() true.
                        o.frames = n;
                        return "";
                    });
    parser.addValue("seconds", "S", "stop after S seconds of game time (fixed frame time)",
                    [&o](std::string_view v) -> std::string {
                        double s = 0;
                        // The separate test for zero is needed because the range passed to the
                        // parser starts at 0, while a duration must be above it.
                        if (!parseDecimal(v, 0, 1e7, s) || s <= 0)
                            return "expected a positive number";
                        o.seconds = s;
                        return "";
                    });
    parser.addValue("frame-size", "WxH", "window or surface size in pixels (default 1366x768)",
                    [&o](std::string_view v) -> std::string {
                        const size_t x = v.find('x');
                        long long w = 0, h = 0;
                        // The missing 'x' is tested first, so the substrings are cut only at a
                        // real separator: "1280x720" splits at 4 into "1280" and "720". Both
                        // halves must parse before either field is written, so a bad height leaves
                        // the width unchanged too.
                        if (x == std::string_view::npos ||
                            !parseInteger(v.substr(0, x), 1, 16384, w) ||
                            !parseInteger(v.substr(x + 1), 1, 16384, h))
                            return "expected WIDTHxHEIGHT, each 1 to 16384";
                        o.frameWidth = int(w);
                        o.frameHeight = int(h);
                        return "";
                    });
    parser.addValue("dpi", "D", "screen dots per inch (default: what the display reports)",
                    [&o](std::string_view v) -> std::string {
                        double d = 0;
                        if (!parseDecimal(v, 0, 100000, d) || d <= 0)
                            return "expected a positive number";
                        o.dpi = d;
                        return "";
                    });
    parser.addValue("screenshot", "PATH", "write the last frame as PNG to PATH",
                    [&o](std::string_view v) -> std::string {
                        if (v.empty()) return "expected a file name";
                        // Copied into a string of its own, since a view does not keep the
                        // argument's text alive.
                        o.screenshotPath = std::string(v);
                        return "";
                    });
    parser.addValue("writable-dir", "DIR", "keep the player's files in DIR",
                    [&o](std::string_view v) -> std::string {
                        if (v.empty()) return "expected a folder";
                        o.writableDir = std::string(v);
                        return "";
                    });
    parser.addFlag("demo", "show the engine demo instead of the game", [&o] { o.demo = true; });
    // Only records the request. SDL_main looks at it after the parse error, so a bad argument is
    // reported even alongside --help.
    parser.addFlag("help", "show this help", [&o] { o.help = true; });
}

DesktopParseResult parseDesktopOptions(const std::vector<std::string>& arguments,
                                       const std::string& program) {
    DesktopParseResult result;
    OptionParser parser;
    // The parser writes straight into result.options, so it is used only while `result` lives
    // here. The usage text is filled in even when parsing fails, letting a caller show both.
    addDesktopOptions(parser, result.options);
    result.error = parser.parse(arguments);
    result.usage = parser.usage(program);
    return result;
}

}  // namespace desktop
