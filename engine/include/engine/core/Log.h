// The engine's log: one line per call, to standard error on the desktop and to the system
// log on Android. Tests capture the lines instead.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

// printf-style; a trailing newline in the text is dropped so each call stays one line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Same, with a priority and a tag. On the desktop the line reads "W/tag: text".
void logTagged(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// While a capture is set, lines go to it (and not to the output), from any thread; the
// capture is never called concurrently. nullptr restores normal output.
void setLogCapture(std::function<void(const std::string&)> capture);

}  // namespace engine
