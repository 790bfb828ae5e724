#include "Logic/Profile/ProfileBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Logic/Profile/ProfileFile.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Gives the backup the old file's inode: no copy and no data to flush, and the rename that
// follows replaces the old backup in one step.
bool linkIntoPlace(const std::string& target, const std::string& backup) {
    // A save killed after this step, or one that failed, leaves the backup as the file itself:
    // it already holds the previous profile, and renaming a second name of the same file onto
    // it would do nothing and leave the temporary name behind.
    if (sameFile(target, backup)) return true;
    const std::size_t slash = backup.rfind('/');
    std::string temp = backup.substr(0, slash + 1) + "." + backup.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temp.c_str());
    if (::link(target.c_str(), temp.c_str()) != 0) return false;
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Should the backup have become the file itself since the check, the rename did nothing.
    if (exists(temp)) ::unlink(temp.c_str());
    return true;
}

}  // namespace

std::string backupPathFor(const std::string& target) {
    return target + ".bak";
}

void rotateProfileBackup(const std::string& target, const std::string& key) {
    const engine::DataFileRead previous = engine::readDataFile(target, MAX_PROFILE_FILE_BYTES);
    if (previous.status != engine::DataFileRead::Status::Ok) return;
    if (!decodeProfile(previous.data.data(), previous.data.size(), key).ok()) return;
    const std::string backup = backupPathFor(target);
    if (linkIntoPlace(target, backup)) return;
    engine::FileUtils::getInstance()->writeDataToFile(previous.data, backup);
}

std::string keepDamagedAside(const std::string& target, std::string& error) {
    std::string kept = target + ".damaged";
    for (int n = 1; exists(kept); ++n) kept = target + ".damaged." + std::to_string(n);
    if (::rename(target.c_str(), kept.c_str()) != 0) {
        error = std::strerror(errno);
        return {};
    }
    return kept;
}
