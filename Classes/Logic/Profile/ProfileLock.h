// One game per data folder: an exclusive flock on "<folder>/.lock", held until the process
// ends, and one beside the profile file a link in that folder leads to. The kernel drops it when
// the process dies, so a crash never locks the player out. The profile tool takes the same lock
// before it writes.
#pragma once

#include <string>

// True when this process holds the folder's lock (taking it now, or already holding it).
// Claiming another folder gives up the previous one. False, with `error` in words, when
// another process holds it or the lock file cannot be made.
bool lockDataFolder(const std::string& folder, std::string& error);

// The same lock in the folder of the file the profile's name resolves to, when a link puts it
// in another folder: two data folders linked to one profile then cannot both play. The data
// folder's own lock counts as held. Busy when another copy holds it; CannotMake (with
// `error`) when the lock file cannot be made or locked there.
enum class TargetLock { Held, Busy, CannotMake };
TargetLock lockTargetFolder(const std::string& folder, std::string& error);

// The name of the lock file inside a data folder.
inline constexpr const char* DATA_FOLDER_LOCK_NAME = ".lock";
