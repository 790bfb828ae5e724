/*
 * Reads and writes the text form of an input session: a time, an event name and its arguments on
 * each line. parseReplayScript() cuts the text into lines, skips blanks and comments, and hands
 * the rest to parseLine(), which fills one event or returns the problem in words; the first
 * problem ends the reading. formatReplayEvent() goes the other way and must produce lines that
 * parseLine() accepts. Both directions take the event names from one table. The words being parsed
 * are views into the caller's text, so that text must outlive them.
 */
#include "ReplayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace desktop {

namespace {

// Used in both directions, by parseLine() and replayEventName(). The names must stay string
// literals: replayEventName() returns data() as a C string and relies on the terminating zero.
struct KindName {
    std::string_view name;
    ReplayEventKind kind;
};

constexpr KindName KINDS[] = {
    {"down", ReplayEventKind::Down},
    {"move", ReplayEventKind::Move},
    {"up", ReplayEventKind::Up},
    {"key", ReplayEventKind::Key},
    {"wheel", ReplayEventKind::Wheel},
    {"text", ReplayEventKind::Text},
    {"background", ReplayEventKind::Background},
    {"foreground", ReplayEventKind::Foreground},
    {"quit", ReplayEventKind::Quit},
};

bool isBlank(char c) {
    // Counting '\r' as blank lets files with Windows line ends be read.
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number; infinities and NaN are refused.
bool readNumber(std::string_view word, double limit, double& out) {
    if (word.empty()) return false;
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return false;
    // The limit holds on both sides of zero; parseLine() refuses negative times itself.
    if (value < -limit || value > limit) return false;
    out = value;
    return true;
}

// Printable, short, so that a bad line can be quoted in a message without harm.
std::string quote(std::string_view word) {
    std::string text;
    for (char c : word.substr(0, 40)) {
        const unsigned char u = static_cast<unsigned char>(c);
        text += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    if (word.size() > 40) text += "...";
    return "'" + text + "'";
}

// "" when the line is good; otherwise what is wrong with it.
// The words after the event's name, joined by single spaces, in lower case.
std::string parseKeyName(const std::vector<std::string_view>& words, const ReplayKeyCheck& known,
                         std::string& name) {
    name.clear();
    // Words 0 and 1 are the time and "key". Joining the rest lets names have spaces: "2 key Left
    // Shift" gives "left shift".
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (!name.empty()) name += ' ';
        name.append(words[i]);
    }
    if (name.empty()) return "'key' takes a key name: T key NAME (such as escape)";
    // Taken before the loop below lowers the letters, so messages show the name as it was typed.
    const std::string quoted = quote(name);
    if (name.size() > REPLAY_MAX_KEY_NAME) return "the key name " + quoted + " is too long";
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) return "the key name " + quoted + " is not printable";
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // With an empty check function any printable name passes.
    if (known && !known(name))
        return "unknown key " + quoted + " (expected an SDL key name such as escape or space)";
    return "";
}

// Fills `event` from one line and returns "" or what is wrong with it. The line must hold at least
// one word, since words[0] is read at once; parseReplayScript() skips blank lines first. After an
// error `event` may be half filled and should be dropped.
std::string parseLine(std::string_view line, double previousTime, const ReplayKeyCheck& known,
                      ReplayEvent& event) {
    const std::vector<std::string_view> words = splitWords(line);
    double time = 0;
    if (!readNumber(words[0], REPLAY_MAX_TIME, time) || time < 0)
        return "expected a time in seconds (0 to 1e7) first, got " + quote(words[0]);
    // Equal times are allowed, so several events can share one moment.
    if (time < previousTime) return "the time goes back (events must be in time order)";
    if (words.size() < 2) return "expected an event after the time";

    const KindName* found = nullptr;
    for (const KindName& k : KINDS)
        if (k.name == words[1]) found = &k;
    if (!found)
        return "unknown event " + quote(words[1]) +
               " (expected down, move, up, key, wheel, text, background, foreground or quit)";

    event = ReplayEvent{};
    event.time = time;
    event.kind = found->kind;
    if (event.kind == ReplayEventKind::Key) return parseKeyName(words, known, event.key);
    if (event.kind == ReplayEventKind::Text) {
        // Everything after the one blank that follows the event's name.
        std::size_t at = static_cast<std::size_t>(words[1].data() - line.data()) + words[1].size();
        if (at < line.size()) ++at;
        std::string_view typed = line.substr(std::min(at, line.size()));
        while (!typed.empty() && typed.back() == '\r') typed.remove_suffix(1);
        if (typed.empty()) return "'text' takes the characters typed: T text CHARACTERS";
        for (char c : typed) {
            const unsigned char u = static_cast<unsigned char>(c);
            // Bytes from 0x80 up pass, so UTF-8 text is accepted, unlike in key names.
            if (u < 0x20 || u == 0x7f) return "the text " + quote(typed) + " is not printable";
        }
        event.key = std::string(typed);
        return "";
    }
    if (event.kind == ReplayEventKind::Wheel) {
        if (words.size() != 6) return "'wheel' takes a point and a turn: T wheel X Y DX DY";
        double x = 0, y = 0, dx = 0, dy = 0;
        if (!readNumber(words[2], REPLAY_MAX_COORDINATE, x))
            return "bad X coordinate " + quote(words[2]);
        if (!readNumber(words[3], REPLAY_MAX_COORDINATE, y))
            return "bad Y coordinate " + quote(words[3]);
        if (!readNumber(words[4], REPLAY_MAX_WHEEL, dx) ||
            !readNumber(words[5], REPLAY_MAX_WHEEL, dy))
            return "bad wheel turn " + quote(std::string(words[4]) + " " + std::string(words[5]));
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
        event.dx = static_cast<float>(dx);
        event.dy = static_cast<float>(dy);
        return "";
    }
    if (!event.isTouch()) {
        // A '#' starts a comment just at the head of a line: "1 quit # end" has five words and is
        // refused here.
        if (words.size() != 2) return "'" + std::string(found->name) + "' takes no coordinates";
        return "";
    }
    if (words.size() != 4)
        return "'" + std::string(found->name) + "' takes two coordinates: T " +
               std::string(found->name) + " X Y";
    double x = 0, y = 0;
    if (!readNumber(words[2], REPLAY_MAX_COORDINATE, x))
        return "bad X coordinate " + quote(words[2]);
    if (!readNumber(words[3], REPLAY_MAX_COORDINATE, y))
        return "bad Y coordinate " + quote(words[3]);
    event.x = static_cast<float>(x);
    event.y = static_cast<float>(y);
    return "";
}

// Without a precision, to_chars() writes the fewest digits that read back as the same value. Keep
// floats as floats: 0.1f gives "0.1", but widened to double it would give 0.10000000149011612.
template <typename T>
void appendShortest(std::string& out, T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

}  // namespace

// Cuts typed text into pieces of at most REPLAY_MAX_TEXT bytes; joined in order they give the text
// back. Empty text gives no pieces.
std::vector<std::string> splitText(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), REPLAY_MAX_TEXT);
        // Never inside a character: back to the first byte of one.
        while (size < text.size() && size > 0 &&
               (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        // Reached when a full piece holds nothing but continuation bytes, which is not valid
        // UTF-8. Cutting at the limit anyway keeps the loop moving; a size of 0 would repeat for
        // ever.
        if (size == 0) size = std::min(text.size(), REPLAY_MAX_TEXT);
        pieces.emplace_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return pieces;
}

const char* replayEventName(ReplayEventKind kind) {
    for (const KindName& k : KINDS)
        if (k.kind == kind) return k.name.data();
    return "quit";
}

ReplayScript parseReplayScript(std::string_view text, const ReplayKeyCheck& isKnownKey) {
    ReplayScript script;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    double previousTime = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;

        std::string problem;
        if (line.size() > REPLAY_MAX_LINE) {
            problem = "line too long";
        } else {
            const std::vector<std::string_view> words = splitWords(line);
            if (words.empty() || words[0][0] == '#') {
                if (end == text.size()) break;
                continue;
            }
            ReplayEvent event;
            problem = parseLine(line, previousTime, isKnownKey, event);
            if (problem.empty()) {
                previousTime = event.time;
                if (event.kind == ReplayEventKind::Text) {
                    // The pieces share the line's time, so a replay types them in order within one
                    // frame.
                    for (std::string& piece : splitText(event.key)) {
                        event.key = std::move(piece);
                        script.events.push_back(event);
                    }
                } else {
                    script.events.push_back(event);
                }
            }
        }
        if (!problem.empty()) {
            script.errorLine = lineNumber;
            script.error = "line " + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        if (end == text.size()) break;
    }
    return script;
}

// Gives one line without its newline, which the caller adds: a press at 0.5 s on (120, 45.5)
// becomes "0.5 down 120 45.5".
std::string formatReplayEvent(const ReplayEvent& event) {
    std::string line;
    appendShortest(line, event.time);
    line += ' ';
    line += replayEventName(event.kind);
    if (event.isTouch() || event.kind == ReplayEventKind::Wheel) {
        line += ' ';
        appendShortest(line, event.x);
        line += ' ';
        appendShortest(line, event.y);
    }
    if (event.kind == ReplayEventKind::Wheel) {
        line += ' ';
        appendShortest(line, event.dx);
        line += ' ';
        appendShortest(line, event.dy);
    }
    if (event.kind == ReplayEventKind::Key || event.kind == ReplayEventKind::Text) {
        // Exactly one blank, the one parseLine() skips, so spaces at the start of typed text
        // survive.
        line += ' ';
        line += event.key;
    }
    return line;
}

}  // namespace desktop
