// baccarat-profile: reads and edits a player's enciphered profile file with the game's own
// profile code and key, for support and testing.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Support/Random.h"
#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProfileLock.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat-profile [--seed N] COMMAND FILE [ARGUMENTS]\n"
    "  dump FILE            print the version and every entry as key=value\n"
    "  get FILE KEY         print one value\n"
    "  set FILE KEY VALUE   change one value and write the file back\n"
    "  new FILE             write a new player's profile (FILE must not exist)\n"
    "  --seed N             draw the new player's random values from seed N\n";

// Stored text may be anything a damaged file holds; keep the terminal safe and lines whole.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

// The engine resolves relative names along its search paths; a maintainer means the
// current directory.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "baccarat-profile: %s\n", message.c_str());
    return 1;
}

bool isValidKey(std::string_view key) {
    if (key.empty() || key.size() > std::numeric_limits<uint16_t>::max()) return false;
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

template <typename T>
bool parseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Loads FILE as the game would; a file the game would not use is an error here. `fileOnly`,
// when given, receives the file's entries that only the game's saves write (a round in play
// and the like), so that an edit can write them back untouched.
bool loadExisting(const std::string& path, PlayerProfile& profile, uint8_t& version,
                  std::string& error, ProfileEntries* fileOnly = nullptr) {
    const engine::DataFileRead read =
        engine::readDataFile(absolutePath(path), MAX_PROFILE_FILE_BYTES);
    switch (read.status) {
        case engine::DataFileRead::Status::Ok:
            break;
        case engine::DataFileRead::Status::Missing:
            error = printable(path) + ": no such file";
            return false;
        case engine::DataFileRead::Status::Unreadable:
            error = printable(path) + ": cannot read the file: " + read.error;
            return false;
        case engine::DataFileRead::Status::TooLarge:
            error = printable(path) + ": not a profile the game can read (larger than 16 MiB)";
            return false;
    }
    const ProfileLoadResult result =
        loadProfileFromBytes(profile, read.data.data(), read.data.size());
    if (!result.fromFile) {
        error = printable(path) + ": not a profile the game can read (" + result.damage + ")";
        return false;
    }
    version = result.version;
    if (fileOnly) *fileOnly = result.fileOnly;
    return true;
}

int dump(const std::string& path) {
    PlayerProfile profile;
    uint8_t version = 0;
    std::string error;
    if (!loadExisting(path, profile, version, error)) return fail(error);
    std::printf("version=%u\n", unsigned{version});
    for (const auto& [key, value] : profile.getEntries())
        std::printf("%s=%s\n", printable(key).c_str(), printable(value).c_str());
    return 0;
}

int get(const std::string& path, const std::string& key) {
    if (!isValidKey(key)) return fail("bad key '" + printable(key) + "': use letters, digits, _");
    PlayerProfile profile;
    uint8_t version = 0;
    std::string error;
    if (!loadExisting(path, profile, version, error)) return fail(error);
    const auto& entries = profile.getEntries();
    const auto found = entries.find(key);
    if (found == entries.end()) return fail(printable(path) + ": no entry " + key);
    std::printf("%s\n", printable(found->second).c_str());
    return 0;
}

// Stores value the way the game's own setter for that key would.
bool storeValue(PlayerProfile& profile, const std::string& key, const std::string& value,
                std::string& error) {
    switch (ProfileKeys::kindOf(key)) {
        case ProfileKeys::Kind::Unsigned: {
            // Either the unsigned number or the signed text the game writes for its pattern.
            int64_t number = 0;
            if (!parseWhole(value, number) || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<uint32_t>::max()) {
                error = "bad value '" + printable(value) + "' for " + key +
                        ": needs a whole number from -2147483648 to 4294967295";
                return false;
            }
            profile.setUIntValue(key, static_cast<uint32_t>(number));
            return true;
        }
        case ProfileKeys::Kind::Long: {
            int64_t number = 0;
            if (!parseWhole(value, number)) {
                error = "bad value '" + printable(value) + "' for " + key +
                        ": needs a whole 64-bit number";
                return false;
            }
            profile.setLongValue(key, number);
            return true;
        }
        case ProfileKeys::Kind::Text:
            if (value.size() > std::numeric_limits<uint16_t>::max()) {
                error = "value for " + key + " is longer than 65535 bytes";
                return false;
            }
            profile.setStringValue(key, value);
            return true;
    }
    return false;
}

int set(const std::string& path, const std::string& key, const std::string& value) {
    if (!isValidKey(key)) return fail("bad key '" + printable(key) + "': use letters, digits, _");
    if (FileOnlyEntries::isFileOnly(key)) return fail(key + " is written by every save itself");
    // The game may be running on this folder: writing now would race its saves.
    const std::string fullPath = absolutePath(path);
    std::string lockError;
    if (!lockDataFolder(std::filesystem::path(fullPath).parent_path().string(), lockError))
        return fail(lockError);
    // A game on another folder linked to the same file holds the lock beside it.
    const std::string target = engine::resolveDataFilePath(fullPath);
    switch (lockTargetFolder(std::filesystem::path(target).parent_path().string(), lockError)) {
        case TargetLock::Held:
            break;
        case TargetLock::Busy:
            return fail(lockError);
        case TargetLock::CannotMake:
            std::fprintf(stderr, "baccarat-profile: %s; kept the folder's lock only\n",
                         lockError.c_str());
            break;
    }
    PlayerProfile profile;
    uint8_t version = 0;
    std::string error;
    ProfileEntries fileOnly;
    if (!loadExisting(path, profile, version, error, &fileOnly)) return fail(error);
    if (!storeValue(profile, key, value, error)) return fail(error);
    // Every file-only entry but the checksum goes back as it was; the save computes the
    // checksum of the edited file anew.
    if (!saveProfileTo(profile, fullPath, PROFILE_CIPHER_KEY, fileOnly))
        return fail(printable(path) + ": cannot write the file");
    return 0;
}

int create(const std::string& path) {
    const std::string fullPath = absolutePath(path);
    if (engine::FileUtils::getInstance()->isFileExist(fullPath))
        return fail(printable(path) + ": exists already; remove it first");
    PlayerProfile profile;
    profile.setDefaults();
    if (!saveProfileTo(profile, fullPath)) return fail(printable(path) + ": cannot write the file");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.size() >= 2 && args[0] == "--seed") {
        uint64_t seed = 0;
        if (!parseWhole(args[1], seed)) return fail("bad seed '" + printable(args[1]) + "'");
        baccarat::seedRandomSource(seed);
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string command = args.empty() ? "" : args[0];
    if (command == "dump" && args.size() == 2) return dump(args[1]);
    if (command == "get" && args.size() == 3) return get(args[1], args[2]);
    if (command == "set" && args.size() == 4) return set(args[1], args[2], args[3]);
    if (command == "new" && args.size() == 2) return create(args[1]);
    std::fputs(USAGE, stderr);
    return 1;
}
