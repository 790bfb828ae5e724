/*
 * Reads and grows a line-based text file through file descriptors. Appending first moves an
 * oversized file aside, then ends an unfinished last line, then writes the new one. Reading walks
 * back from the end in chunks and keeps only lines closed by a break, and trimming rewrites the
 * file from the lines that reading returns. The object holds just a path and a limit, so nothing
 * learned about the file in one call is kept for the next.
 */
#include "Logic/Support/AppendedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr std::size_t CHUNK = 64 * 1024;

// Log lines name the file by this last path component, without its folder.
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Fills the whole buffer or fails: a short read continues where it stopped, a signal only repeats
// the call, and reaching the end of the file early (it shrank after its size was taken) counts as
// failure.
bool readAt(int fd, char* into, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
        at += got;
    }
    return true;
}

// A failure midway can leave part of the text in the file. lastLines skips such a tail, and the
// next append ends it with a break.
bool writeAllTo(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        left -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

AppendedFile::AppendedFile(std::string fullPath, std::uint64_t sizeLimit)
    : filePath(std::move(fullPath)), limit(sizeLimit) {}

std::optional<std::vector<std::string>> AppendedFile::lastLines(std::size_t count) const {
    std::vector<std::string> lines;
    // O_NONBLOCK keeps the open from waiting if the path is a pipe; the S_ISREG check below then
    // turns away whatever is not a regular file.
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return lines;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // Offset below which nothing is read: with a limit of 16 MiB, a 20 MiB file is read no further
    // back than 4 MiB.
    const std::uint64_t floor = size > limit ? size - limit : 0;
    // Chunks from the end backwards, until count + 1 line breaks are in (the first one starts
    // a complete line) or the window is read.
    std::vector<std::string> chunks;
    std::size_t breaks = 0;
    std::uint64_t at = size;
    bool ok = true;
    while (at > floor && breaks <= count) {
        // A 150000-byte file is taken as 65536, 65536 and then 18928 bytes, if the breaks do not
        // suffice sooner.
        const std::size_t take =
            static_cast<std::size_t>(std::min<std::uint64_t>(CHUNK, at - floor));
        at -= take;
        std::string chunk(take, '\0');
        if (!readAt(fd, chunk.data(), take, static_cast<off_t>(at))) {
            ok = false;
            break;
        }
        for (char c : chunk)
            if (c == '\n') ++breaks;
        chunks.push_back(std::move(chunk));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    std::string text;
    // The chunks were gathered newest first, so joining them in reverse restores the file's order.
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) text += *it;

    // Complete lines only: the tail after the last break was never finished, and the head
    // before the first break is part of an older line unless the file starts there.
    std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return lines;
    std::size_t begin = 0;
    if (at > 0) {
        begin = text.find('\n') + 1;
        // With a single break in the window, begin lands just past end: no line is known to be
        // whole.
        if (begin > end) return lines;
    }
    std::vector<std::string> all;
    while (begin <= end) {
        // A break is sure to be found, since begin has not passed the one at end. Blank lines are
        // dropped.
        const std::size_t stop = text.find('\n', begin);
        if (stop > begin) all.push_back(text.substr(begin, stop - begin));
        begin = stop + 1;
    }
    // The window often holds more than was asked for: of 7 lines with a count of 5, the first 2
    // are passed over.
    const std::size_t first = all.size() > count ? all.size() - count : 0;
    lines.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(first)),
                 std::make_move_iterator(all.end()));
    return lines;
}

bool AppendedFile::append(const std::string& line) const {
    setAsideIfOversized();
    const int fd =
        ::open(filePath.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        engine::log("hackyhack: cannot open %s: %s", nameOf(filePath).c_str(),
                    std::strerror(errno));
        return false;
    }
    struct stat info {};
    std::string text;
    // Stays a line break for an empty file or a failed read, so no extra break is added then.
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && readAt(fd, &last, 1, info.st_size - 1) &&
        last != '\n')
        text += '\n';
    text += line;
    text += '\n';
    bool ok = writeAllTo(fd, text);
    // The descriptor is closed even after a failed write, and an error reported by close also
    // makes the append fail.
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        engine::log("hackyhack: cannot append to %s: %s", nameOf(filePath).c_str(),
                    std::strerror(errno));
    return ok;
}

bool AppendedFile::setAsideIfOversized() const {
    struct stat info {};
    if (::stat(filePath.c_str(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) <= limit)
        return false;
    std::string aside = filePath + ".damaged";
    // Earlier files set aside are kept: the first free name is taken, as rename would replace an
    // existing one.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = filePath + ".damaged." + std::to_string(n);
    if (::rename(filePath.c_str(), aside.c_str()) != 0) {
        engine::log("hackyhack: %s is too large and could not be set aside: %s",
                    nameOf(filePath).c_str(), std::strerror(errno));
        return false;
    }
    engine::log("hackyhack: %s was too large (%lld bytes): kept as %s, a new one is started",
                nameOf(filePath).c_str(), static_cast<long long>(info.st_size),
                nameOf(aside).c_str());
    return true;
}

bool AppendedFile::trimTo(std::size_t count) const {
    struct stat info {};
    if (::stat(filePath.c_str(), &info) != 0) return false;
    const std::optional<std::vector<std::string>> lines = lastLines(count);
    if (!lines) return false;
    std::string text;
    for (const std::string& line : *lines) text += line + '\n';
    // Equal sizes mean that no line, blank or torn text was dropped, so the file is not rewritten.
    // True is returned only after a replacement.
    if (text.size() == static_cast<std::size_t>(info.st_size)) return false;
    return engine::FileUtils::getInstance()->writeStringToFile(text, filePath);
}

void AppendedFile::removeStaleTemporaries() const {
    // FileUtils replaces a file through ".<name>.XXXXXX" beside it.
    const std::string prefix = "." + nameOf(filePath) + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(filePath), error)) {
        const std::string name = entry.path().filename().string();
        // For rounds.txt the prefix has 12 characters, so only names of exactly 18 match.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::filesystem::remove(entry.path(), error);
            engine::log("hackyhack: removed %s, left by an interrupted write", name.c_str());
        }
    }
}
