// The text form of a played session, for replaying input and for recording it: one event a
// line, "T down X Y", "T move X Y", "T up X Y", "T background", "T foreground", "T quit",
// with T in seconds from the start and X, Y in design coordinates. Blank lines and lines
// starting with '#' are skipped. Pure standard C++, so the fuzzer can feed it any bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class ReplayEventKind { Down, Move, Up, Background, Foreground, Quit };

struct ReplayEvent {
    double time = 0.0;
    ReplayEventKind kind = ReplayEventKind::Quit;
    float x = 0.f;  // touches only
    float y = 0.f;

    bool isTouch() const {
        return kind == ReplayEventKind::Down || kind == ReplayEventKind::Move ||
               kind == ReplayEventKind::Up;
    }
    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayScript {
    std::vector<ReplayEvent> events;  // in file order; times never go back
    std::string error;                // "" when every line was understood
    std::size_t errorLine = 0;        // 1-based line of the first bad line, 0 when none

    bool ok() const { return error.empty(); }
};

// Limits that keep a hostile file from asking for absurd values.
constexpr double REPLAY_MAX_TIME = 1e7;        // seconds
constexpr double REPLAY_MAX_COORDINATE = 1e6;  // design units, either sign
constexpr std::size_t REPLAY_MAX_LINE = 4096;  // bytes

// Parses a whole script. Stops at the first bad line: its number and what is wrong are in
// error ("line 7: ..."), and events holds what came before it.
ReplayScript parseReplayScript(std::string_view text);

// One line of the same format, without the line break; parseReplayScript reads it back as
// the same event.
std::string formatReplayEvent(const ReplayEvent& event);

const char* replayEventName(ReplayEventKind kind);

}  // namespace desktop
