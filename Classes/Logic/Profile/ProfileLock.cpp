#include "Logic/Profile/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/DataFiles.h"

namespace {

struct HeldLock {
    std::string folder;
    int fd = -1;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

bool lockDataFolder(const std::string& folderName, std::string& error) {
    const std::string folder = withoutSlash(engine::absoluteDataPath(folderName));
    HeldLock& lock = held();
    if (lock.fd >= 0 && lock.folder == folder) return true;
    const std::string path = folder + "/" + DATA_FOLDER_LOCK_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    int taken = 0;
    do {
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "another copy of the game is using " + folder
                                   : "cannot lock " + path + ": " + std::strerror(why);
        return false;
    }
    if (lock.fd >= 0) ::close(lock.fd);
    lock.folder = folder;
    lock.fd = fd;
    return true;
}
