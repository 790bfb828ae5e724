// The text form of a played session, for replaying input and for recording it: one event a
// line, "T down X Y", "T move X Y", "T up X Y", "T key NAME", "T wheel X Y DX DY",
// "T text CHARACTERS", "T background", "T foreground", "T quit", with T in seconds from the start,
// X, Y in design coordinates, NAME a key's lower-case SDL name (it may hold spaces: "ac back") and
// DX, DY the wheel's turn in notches (DY > 0 away from the user) and CHARACTERS the text typed, as
// typed (case kept, UTF-8; everything after the one space that follows "text"), given to the
// game in pieces of at most REPLAY_MAX_TEXT bytes, as SDL gives typed text. Blank lines and lines
// starting with '#' are skipped. Pure standard C++, so the fuzzer can feed it any bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class ReplayEventKind { Down, Move, Up, Key, Wheel, Text, Background, Foreground, Quit };

struct ReplayEvent {
    double time = 0.0;
    ReplayEventKind kind = ReplayEventKind::Quit;
    float x = 0.f;  // touches and the wheel only
    float y = 0.f;
    float dx = 0.f;  // the wheel only
    float dy = 0.f;
    std::string key = {};  // keys (in lower case) and typed text (as typed)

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
constexpr double REPLAY_MAX_TIME = 1e7;          // seconds
constexpr double REPLAY_MAX_COORDINATE = 1e6;    // design units, either sign
constexpr std::size_t REPLAY_MAX_LINE = 4096;    // bytes
constexpr std::size_t REPLAY_MAX_KEY_NAME = 32;  // bytes
constexpr double REPLAY_MAX_WHEEL = 1000;        // notches, either sign
constexpr std::size_t REPLAY_MAX_TEXT = 31;      // bytes of one text event

// Tells whether a key name (already in lower case) is one the player can press.
using ReplayKeyCheck = std::function<bool(std::string_view name)>;

// Parses a whole script. Stops at the first bad line: its number and what is wrong are in
// error ("line 7: ..."), and events holds what came before it. Without `isKnownKey` every
// name of printable characters passes.
ReplayScript parseReplayScript(std::string_view text, const ReplayKeyCheck& isKnownKey = {});

// One line of the same format, without the line break; parseReplayScript reads it back as
// the same event.
std::string formatReplayEvent(const ReplayEvent& event);

const char* replayEventName(ReplayEventKind kind);

// Typed text in pieces of at most REPLAY_MAX_TEXT bytes, never cutting a UTF-8 character.
std::vector<std::string> splitText(std::string_view text);

}  // namespace desktop
