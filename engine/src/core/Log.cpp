#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

std::recursive_mutex& captureMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& capture() {
    static std::function<void(const std::string&)> function;
    return function;
}

std::string format(const char* fmt, va_list args) {
    if (!fmt) return {};
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0) return fmt;
    std::string text;
    if (static_cast<std::size_t>(needed) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(needed));
    } else {
        std::vector<char> big(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, args);
        text.assign(big.data(), static_cast<std::size_t>(needed));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

#ifndef __ANDROID__
char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return 'I';
}
#endif

#ifdef __ANDROID__
int androidPriority(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug:
            return ANDROID_LOG_DEBUG;
        case LogPriority::Info:
            return ANDROID_LOG_INFO;
        case LogPriority::Warn:
            return ANDROID_LOG_WARN;
        case LogPriority::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}
#endif

void emit(LogPriority priority, const char* tag, const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(captureMutex());
    if (capture()) {
        capture()(line);
        return;
    }
#ifdef __ANDROID__
    __android_log_print(androidPriority(priority), tag, "%s", line.c_str());
#else
    (void)priority;
    (void)tag;
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    emit(LogPriority::Debug, "engine", text);
}

void logTagged(LogPriority priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    const char* safeTag = tag ? tag : "engine";
#ifdef __ANDROID__
    emit(priority, safeTag, text);
#else
    std::string line;
    line.reserve(text.size() + 16);
    line += priorityLetter(priority);
    line += '/';
    line += safeTag;
    line += ": ";
    line += text;
    emit(priority, safeTag, line);
#endif
}

void setLogCapture(std::function<void(const std::string&)> function) {
    std::lock_guard<std::recursive_mutex> lock(captureMutex());
    capture() = std::move(function);
}

}  // namespace engine
