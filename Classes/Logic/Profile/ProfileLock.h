// One game per data folder: an exclusive flock on "<folder>/.lock", held until the process
// ends. The kernel drops it when the process dies, so a crash never locks the player out.
// The profile tool takes the same lock before it writes.
#pragma once

#include <string>

// True when this process holds the folder's lock (taking it now, or already holding it).
// Claiming another folder gives up the previous one. False, with `error` in words, when
// another process holds it or the lock file cannot be made.
bool lockDataFolder(const std::string& folder, std::string& error);

// The name of the lock file inside a data folder.
inline constexpr const char* DATA_FOLDER_LOCK_NAME = ".lock";
