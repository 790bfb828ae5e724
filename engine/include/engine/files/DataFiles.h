// The player's own files, as opposed to the game's art: read by exact path (never looked up
// along the search paths), with a reason a player can be told when a read fails, and the
// clean-up of temporary files a killed save left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DataFileRead {
    enum class Status {
        Ok,          // data holds the whole file
        Missing,     // nothing at that path
        Unreadable,  // something is there but cannot be read (permission, a folder, I/O)
        TooLarge,    // a regular file larger than the limit; not read
    };
    Status status = Status::Missing;
    std::vector<uint8_t> data;
    std::string error;  // what went wrong, in words, for Unreadable and TooLarge
};

// The whole file at `path` (made absolute against the working directory), at most
// `maxBytes` long.
DataFileRead readDataFile(const std::string& path, std::size_t maxBytes);

// Where a symbolic link at `path` finally points, so files written "beside" it land beside
// its target; `path` itself when it is no link. A dangling link gives its would-be target.
std::string resolveDataFilePath(const std::string& path);

// Removes the temporary files that writes of `fullPath` leave while they run (".name.XXXXXX"
// beside it). Only safe while no other process may be writing it. Returns how many went.
int removeStaleTempFiles(const std::string& fullPath);

// `path` made absolute against the working directory ("" stays "").
std::string absoluteDataPath(const std::string& path);

}  // namespace engine
