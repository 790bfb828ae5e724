/*
 * Takes exclusive flocks on lock files and remembers them in two process-wide slots, one for the
 * data folder and one for the folder a linked profile resolves to. Both public functions normalise
 * the folder name, return early when their slot already holds it, and otherwise go through one
 * non-blocking attempt. The data folder is to be claimed first, because the target check compares
 * against that slot.
 */
#include "Logic/Profile/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

HeldLock& heldBesideTarget() {
    static HeldLock lock;
    return lock;
}

// Makes "/a/b/" and "/a/b" compare equal as held folders; a lone "/" is kept.
std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Compares device and inode, so two different paths to one lock file still match; a descriptor of
// -1 matches nothing.
bool sameFile(int a, int b) {
    struct stat first {
    }, second{};
    return a >= 0 && b >= 0 && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

enum class Taken { Yes, Busy, Failed };

// Opens and locks "<folder>/.lock"; `fd` is the open lock on Yes, and `error` says why not.
Taken takeLock(const std::string& folder, int& fd, std::string& error) {
    const std::string path = folder + "/" + DATA_FOLDER_LOCK_NAME;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Taken::Failed;
    }
    int taken = 0;
    // LOCK_NB makes a held lock fail at once instead of waiting; only a signal's interruption is
    // retried.
    do {
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken == 0) return Taken::Yes;
    // Saved before close, which may change errno.
    const int why = errno;
    ::close(fd);
    fd = -1;
    if (why == EWOULDBLOCK) {
        error = "another copy of the game is using " + folder;
        return Taken::Busy;
    }
    error = "cannot lock " + path + ": " + std::strerror(why);
    return Taken::Failed;
}

}  // namespace

bool lockDataFolder(const std::string& folderName, std::string& error) {
    const std::string folder = withoutSlash(engine::absoluteDataPath(folderName));
    HeldLock& lock = held();
    if (lock.fd >= 0 && lock.folder == folder) return true;
    int fd = -1;
    if (takeLock(folder, fd, error) != Taken::Yes) return false;
    // The old lock goes only after the new one is taken, so a failed claim leaves the previous
    // folder held.
    if (lock.fd >= 0) ::close(lock.fd);
    lock.folder = folder;
    lock.fd = fd;
    return true;
}

TargetLock lockTargetFolder(const std::string& folderName, std::string& error) {
    const std::string folder = withoutSlash(engine::absoluteDataPath(folderName));
    HeldLock& lock = heldBesideTarget();
    if (lock.fd >= 0 && lock.folder == folder) return TargetLock::Held;
    // The file already held as the data folder's lock: a second flock on it would refuse us.
    const std::string path = folder + "/" + DATA_FOLDER_LOCK_NAME;
    const int probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ours = sameFile(probe, held().fd);
    // A flock belongs to its own open of the file, so closing the probe does not release the lock
    // held through the other descriptor.
    if (probe >= 0) ::close(probe);
    if (ours) return TargetLock::Held;
    int fd = -1;
    switch (takeLock(folder, fd, error)) {
        case Taken::Yes:
            break;
        case Taken::Busy:
            return TargetLock::Busy;
        case Taken::Failed:
            return TargetLock::CannotMake;
    }
    if (lock.fd >= 0) ::close(lock.fd);
    lock.folder = folder;
    lock.fd = fd;
    return TargetLock::Held;
}
