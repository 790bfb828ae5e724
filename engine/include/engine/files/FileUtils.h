// Where files are: a resource root holding the search directories (read-only art), and a
// writable directory for the player's data. Whole-file reads, and writes that replace the
// old file atomically so a crash mid-write never leaves half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // The folder that holds the search directories. Defaults to <executable dir>/../Resources
    // on the desktop and to "" on Android, where "" means the APK's assets.
    void setResourceRoot(std::string directory);
    const std::string& getResourceRoot() const { return resourceRoot; }
    // Relative entries are taken from the resource root; absolute ones as they are.
    // An empty list searches the root itself.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // Every path `name` may live at, in search order, without looking at the disk: resources
    // are opened through SDL's file layer, which alone can look inside an APK.
    std::vector<std::string> candidatePaths(const std::string& name) const;
    // First existing file for `name` along the search paths; an absolute name as it is
    // (if it exists); "" when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    // Absolute, or resolvable along the search paths.
    bool isFileExist(const std::string& path) const;

    // Whole file, absolute or resolved; nullopt when missing or unreadable.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;

    // Writes to a temporary file in the same folder, flushes it to disk and renames it
    // over `fullPath`. On any failure returns false, with errno saying why, and leaves the old
    // file untouched.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

    // Absolute, ends in '/'. Desktop default: $XDG_DATA_HOME (or the home folder's
    // .local/share) + "/QuorvelCasino/", created when first asked for.
    std::string getWritablePath() const;
    // Overrides the writable folder (tests, --writable-dir), made absolute against the
    // working directory at once; "" restores the default.
    void setWritablePath(std::string directory);

  private:
    FileUtils();
    bool writeBytes(const char* data, std::size_t size, const std::string& fullPath) const;

    std::string resourceRoot;
    std::vector<std::string> searchPaths;
    std::string writableOverride;
};

}  // namespace engine
