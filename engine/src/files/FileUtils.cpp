#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/files/DataFiles.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAppFolder = "QuorvelCasino";

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string withSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

#ifndef __ANDROID__
std::string executableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return exe.parent_path().string();
}
#endif

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A write past the process's file-size limit must fail like a full disk, not kill the game
// in the middle of a save.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// $HOME, else the account's home folder from the password database; "" when neither is an
// absolute folder.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return home;
    if (const passwd* account = ::getpwuid(::getuid()))
        if (account->pw_dir && isAbsolute(account->pw_dir)) return account->pw_dir;
    return {};
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

#ifdef __ANDROID__
FileUtils::FileUtils() {}
#else
FileUtils::FileUtils() : resourceRoot(executableDirectory() + "/../Resources") {}
#endif

void FileUtils::setResourceRoot(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    resourceRoot = std::move(directory);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths = std::move(paths);
}

std::vector<std::string> FileUtils::candidatePaths(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return {name};
    auto in = [&](const std::string& directory) -> std::string {
        const std::string base = directory.empty()       ? resourceRoot
                                 : isAbsolute(directory) ? directory
                                 : resourceRoot.empty()  ? directory
                                                         : resourceRoot + "/" + directory;
        // An empty base stays relative: on Android that is the APK's asset folder.
        return base.empty() ? name : withSlash(base) + name;
    };
    std::vector<std::string> paths;
    if (searchPaths.empty()) paths.push_back(in(""));
    for (const std::string& directory : searchPaths) paths.push_back(in(directory));
    return paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    for (const std::string& candidate : candidatePaths(name))
        if (isRegularFile(candidate)) return candidate;
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 ||
        static_cast<unsigned long long>(length) > std::numeric_limits<std::size_t>::max() / 2) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(static_cast<std::size_t>(length));
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), length)) {
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const {
    auto data = getDataFromFile(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeBytes(text.data(), text.size(), fullPath);
}

bool FileUtils::writeBytes(const char* data, std::size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    const fs::path target(fullPath);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temp = folder + "/." + target.filename().string() + ".XXXXXX";
    ignoreFileSizeSignal();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(error));
        errno = error;
        return false;
    }
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // mkstemp makes the file private; a saved file gets the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        // errno still says why (a close that succeeds leaves it); callers may tell the player.
        const int error = errno;
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(error));
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::string directory;
    if (!writableOverride.empty()) {
        directory = writableOverride;
    } else {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const std::string home = homeFolder();
        if (xdg && isAbsolute(xdg)) {
            directory = std::string(xdg) + "/" + kAppFolder;
        } else if (!home.empty()) {
            directory = home + "/.local/share/" + kAppFolder;
        } else {
            directory = absoluteDataPath(kAppFolder);
        }
    }
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        log("FileUtils: cannot create \"%s\": %s", directory.c_str(), error.message().c_str());
    return withSlash(directory);
}

void FileUtils::setWritablePath(std::string directory) {
    // Made absolute once, here: a relative name would otherwise be looked up as an asset,
    // and would move with the working directory.
    writableOverride = absoluteDataPath(directory);
}

}  // namespace engine
