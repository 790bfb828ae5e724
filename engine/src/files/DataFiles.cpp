#include "engine/files/DataFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The random part mkstemp fills in.
constexpr std::size_t TEMP_SUFFIX = 6;

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string absoluteDataPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

DataFileRead readDataFile(const std::string& path, std::size_t maxBytes) {
    DataFileRead result;
    const std::string full = absoluteDataPath(path);
    // Non-blocking, so a FIFO in the file's place cannot hang the game.
    Descriptor file{::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        const int why = errno;
        result.status =
            why == ENOENT ? DataFileRead::Status::Missing : DataFileRead::Status::Unreadable;
        result.error = std::strerror(why);
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.status = DataFileRead::Status::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = DataFileRead::Status::Unreadable;
        result.error = "it is a folder";
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = DataFileRead::Status::Unreadable;
        result.error = "it is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.status = DataFileRead::Status::TooLarge;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    result.data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.data.size()) {
        const ssize_t got = ::read(file.fd, result.data.data() + done, result.data.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.status = DataFileRead::Status::Unreadable;
            result.error = std::strerror(errno);
            result.data.clear();
            return result;
        }
        if (got == 0) break;  // shrank while we read: keep what is there
        done += static_cast<std::size_t>(got);
    }
    result.data.resize(done);
    result.status = DataFileRead::Status::Ok;
    return result;
}

std::string resolveDataFilePath(const std::string& path) {
    const std::string full = absoluteDataPath(path);
    struct stat info {};
    if (::lstat(full.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return full;
    char resolved[PATH_MAX];
    if (::realpath(full.c_str(), resolved)) return resolved;
    // Dangling: follow the one link by hand, so the first save creates its target.
    std::error_code error;
    const fs::path target = fs::read_symlink(full, error);
    if (error) return full;
    if (target.is_absolute()) return target.lexically_normal().string();
    return (fs::path(full).parent_path() / target).lexically_normal().string();
}

int removeStaleTempFiles(const std::string& fullPath) {
    const fs::path target(absoluteDataPath(fullPath));
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code error;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + TEMP_SUFFIX || name.compare(0, prefix.size(), prefix))
            continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && fs::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace engine
