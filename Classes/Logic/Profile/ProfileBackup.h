// The files kept beside the profile: "<file>.bak", the last sound profile before the latest
// save, and "<file>.damaged" (numbered when taken), a damaged file kept for support.
#pragma once

#include <string>

std::string backupPathFor(const std::string& target);

// Before a save replaces `target`: when the file there is a sound profile, it becomes the
// backup, atomically (a hard link renamed into place, or a full atomic write where links are
// not supported). Anything else leaves the backup as it is.
void rotateProfileBackup(const std::string& target, const std::string& key);

// Moves `target` to "<target>.damaged", or ".damaged.1", ".damaged.2" ... when taken. The new
// path, or "" (and `error`) when it cannot be moved.
std::string keepDamagedAside(const std::string& target, std::string& error);
