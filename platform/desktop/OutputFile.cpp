#include "OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "DesktopShell.h"
#include "engine/render/SdlRenderer.h"

namespace desktop {
namespace {

std::string why(int error) {
    // Opening a FIFO for writing without a reader fails at once with ENXIO instead of
    // waiting for one (O_NONBLOCK); say what it is rather than "no such device".
    return error == ENXIO ? "it is a FIFO with no reader" : std::strerror(error);
}

// The descriptor stays non-blocking: write() waits in poll(), where a stop request is seen.
int openWithoutWaiting(const std::string& path, int flags) {
    return ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0666);
}

}  // namespace

bool OutputFile::close() {
    if (fd < 0) return true;
    const bool ok = ::close(fd) == 0;
    fd = -1;
    return ok;
}

bool OutputFile::open(const std::string& path, bool append, std::string& error) {
    close();
    fd = openWithoutWaiting(path, O_CREAT | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) error = why(errno);
    return fd >= 0;
}

bool OutputFile::holdIfNotRegular(const std::string& path, std::string& error) {
    close();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
        return true;
    fd = openWithoutWaiting(path, 0);
    if (fd < 0) error = why(errno);
    return fd >= 0;
}

bool OutputFile::write(const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written > 0) {
            at += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        if (stopRequested()) {
            errno = EINTR;
            return false;
        }
        pollfd ready{fd, POLLOUT, 0};
        ::poll(&ready, 1, 100);
    }
    return true;
}

bool saveScreenshotInto(engine::SdlRenderer& renderer, OutputFile& file, const std::string& path) {
    const bool written = renderer.saveScreenshot(
        [&file](const void* bytes, std::size_t size) { return file.write(bytes, size); }, path);
    return file.close() && written;
}

}  // namespace desktop
