/*
 * Turns a player's entries into the bytes of a profile file and back, and wraps both in the save
 * and load that work on disk. Encoding and decoding walk the same layout, so the length prefixes,
 * the checksum's coverage and the one unciphered byte must change together on both sides. Decoding
 * fills a separate result first, and the store is replaced only once that result has proved sound.
 * Loading falls back from the file to its backup and then to a new player; saving finishes its
 * checks on the new bytes before it touches a file.
 */
#include "Logic/Profile/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "Logic/Profile/Crc32.h"
#include "Logic/Profile/DataBuffer.h"
#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileBackup.h"
#include "Logic/Profile/ProfileValidation.h"
#include "Logic/Profile/RC4.h"
#include "engine/core/Log.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"

// Configuring refuses an empty key already; this keeps a hand-edited settings header honest.
static_assert(sizeof(PROFILE_CIPHER_KEY) > 1, "PROFILE_CIPHER_KEY must not be empty");

// The loader alone may empty the store: the game itself has no reset operation.
struct ProfileFileAccess {
    static ProfileEntries& entries(PlayerProfile& profile) { return profile.entries; }
};

namespace {

// One version byte plus the four bytes of the entry count. decodeProfile checks for this many
// before it calls readInt, which does no check of its own.
constexpr std::size_t HEADER_BYTES = 5;

// Feeds the length low byte first and then the text, the same bytes that decodeProfile sums
// straight from the file: "ab" goes in as 2, 0, 'a', 'b'. Only two length bytes are summed, so the
// caller must have refused texts above 65535 bytes.
void feedString(Crc32& crc, const std::string& text) {
    const uint8_t length[2] = {static_cast<uint8_t>(text.size()),
                               static_cast<uint8_t>(text.size() >> 8)};
    crc.update(length, sizeof length);
    crc.update(text.data(), text.size());
}

// A cursor over deciphered bytes that reports what is wrong instead of reading zeros.
class StrictReader {
  public:
    StrictReader(const uint8_t* bytes, std::size_t n) : data(bytes), size(n) {}
    std::size_t position() const { return at; }
    std::size_t remaining() const { return size - at; }
    const uint8_t* from(std::size_t offset) const { return data + offset; }
    // Lowest byte first: 44, 1, 0, 0 reads as 44 + 256 = 300. At least four bytes must remain.
    uint32_t readInt() {
        const uint8_t* p = data + at;
        at += 4;
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
               (uint32_t{p[3]} << 24);
    }
    // Reads a two-byte length, low byte first, then that many bytes. On false neither the cursor
    // nor the text has changed.
    bool readString(std::string& text) {
        if (remaining() < 2) return false;
        const std::size_t length = data[at] | (std::size_t{data[at + 1]} << 8);
        // The check above leaves at least 2 bytes, so this subtraction cannot wrap round to a huge
        // number; adding 2 to the position first would need a check of its own.
        if (remaining() - 2 < length) return false;
        const char* start = reinterpret_cast<const char*>(data + at + 2);
        // Moves on by the full stored length even if a zero byte shortens the text below, or the
        // next string would be read from the middle of this one.
        at += 2 + length;
        // A zero byte ends the text, as it would for the C string the file was written from.
        const void* zero = std::memchr(start, 0, length);
        text.assign(start, zero ? static_cast<const char*>(zero) - start : length);
        return true;
    }

  private:
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// The checksum's text must be the unsigned number (or the signed text of its 32-bit pattern).
bool checksumMatches(const std::string& text, uint32_t crc) {
    // Eleven characters are enough for "-2147483648", the longest text in range, and few enough
    // that stoll cannot overflow and throw.
    if (!ProfileValidation::isWholeNumber(text) || text.size() > 11) return false;
    const long long value = std::stoll(text);
    // Without this the cast below would drop the upper bits, and "4294967296" would pass for a
    // checksum of 0.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return false;
    // The cast lets both spellings of one bit pattern match: "-1" and "4294967295" are the same
    // checksum.
    return static_cast<uint32_t>(value) == crc;
}

// Clears before setting the defaults, so that no entry of an earlier store outlives the change of
// player.
void becomeNewPlayer(PlayerProfile& profile) {
    ProfileFileAccess::entries(profile).clear();
    profile.setDefaults();
}

// Moves the entries out, so `decoded` is spent afterwards. `result.damage` is left alone: when the
// backup loads, it still tells why the main file was not used.
void apply(PlayerProfile& profile, DecodedProfile& decoded, ProfileLoadResult& result) {
    ProfileFileAccess::entries(profile) = std::move(decoded.entries);
    result.fromFile = true;
    result.version = decoded.version;
    result.fileOnly = std::move(decoded.fileOnly);
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The backup if it is sound, else a new player; says which in the result and the returned
// words for the log line.
std::string loadBackupOrNewPlayer(PlayerProfile& profile, const std::string& target,
                                  const std::string& key, ProfileLoadResult& result) {
    // The backup passes the same checks as the main file. When it fails them, its own reason is
    // dropped and the result keeps that of the main file.
    const std::string backup = backupPathFor(target);
    engine::DataFileRead read = engine::readDataFile(backup, MAX_PROFILE_FILE_BYTES);
    if (read.status == engine::DataFileRead::Status::Ok) {
        DecodedProfile decoded = decodeProfile(read.data.data(), read.data.size(), key);
        if (decoded.ok()) {
            apply(profile, decoded, result);
            result.fromBackup = true;
            return "loaded the backup " + fileName(backup);
        }
    }
    becomeNewPlayer(profile);
    return "started a new player (no sound backup)";
}

}  // namespace

std::optional<std::vector<uint8_t>> encodeProfile(const PlayerProfile& profile,
                                                  const std::string& key,
                                                  const ProfileEntries& fileOnly) {
    // A merged copy in key order. File-only names are skipped in the store and come from
    // `fileOnly` alone; a checksum handed in there is ignored, as it belonged to the old contents.
    ProfileEntries entries;
    for (const auto& [name, value] : profile.getEntries())
        if (!FileOnlyEntries::isFileOnly(name)) entries.emplace(name, value);
    for (const auto& [name, value] : fileOnly)
        if (FileOnlyEntries::isFileOnly(name) && name != FileOnlyEntries::CRC32)
            entries[name] = value;
    Crc32 crc;
    for (const auto& [name, value] : entries) {
        // Lengths are stored in two bytes, so a text of 65536 bytes would be written with length 0
        // and shift everything after it.
        if (name.size() > std::numeric_limits<uint16_t>::max() ||
            value.size() > std::numeric_limits<uint16_t>::max())
            return std::nullopt;
        feedString(crc, name);
        feedString(crc, value);
    }
    // Added after the sum is taken, so the checksum does not cover itself, but before the count is
    // written, which includes it.
    entries[FileOnlyEntries::CRC32] = std::to_string(crc.value());

    if (entries.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    DataBuffer buffer;
    bool written = buffer.writeByte(profile.getVersion()) &&
                   buffer.writeInt(static_cast<uint32_t>(entries.size()));
    for (auto it = entries.begin(); written && it != entries.end(); ++it)
        written = buffer.writeString(it->first) && buffer.writeString(it->second);
    if (!written) return std::nullopt;
    if (buffer.getSize() - 1 > static_cast<uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    // Starts after the version byte, which stays readable without the key. The size check above
    // keeps the cast to int exact.
    RC4 cipher(key);
    cipher.Encode(buffer.getData() + 1, static_cast<int>(buffer.getSize() - 1));
    return std::vector<uint8_t>(buffer.getData(), buffer.getData() + buffer.getSize());
}

// The first check that fails sets `damage` and returns, possibly with some entries already filled
// in, so callers must ask ok() before using them.
DecodedProfile decodeProfile(const uint8_t* bytes, std::size_t size, const std::string& key) {
    DecodedProfile decoded;
    // The version byte is in the clear: an old file says so before anything else.
    if (size > 0 && bytes[0] < 2) {
        decoded.version = bytes[0];
        decoded.damage = "version byte " + std::to_string(bytes[0]) + ", needs 2 or more";
        return decoded;
    }
    if (size < HEADER_BYTES) {
        decoded.damage = "shorter than 5 bytes";
        return decoded;
    }
    if (size > MAX_PROFILE_FILE_BYTES) {
        decoded.damage = "larger than 16 MiB";
        return decoded;
    }
    DataBuffer buffer(bytes, static_cast<uint32_t>(size));
    RC4 cipher(key);
    // RC4 does not notice a wrong key; it just yields other bytes, which the checks below have to
    // catch.
    cipher.Decode(buffer.getData() + 1, static_cast<int>(buffer.getSize() - 1));
    decoded.version = buffer.getData()[0];
    // Past the version byte: the count, then the entries.
    StrictReader entries(buffer.getData() + 1, buffer.getSize() - 1);
    const uint32_t count = entries.readInt();
    Crc32 crc;
    std::vector<std::string> checksums;
    // The count comes from the file and is not used to reserve memory. An entry takes at least
    // four bytes, so a huge count ends when the data does: 10 announced and 3 present gives "3 of
    // 10 entries".
    for (uint32_t n = 0; n < count; ++n) {
        if (entries.remaining() == 0) {
            decoded.damage = std::to_string(n) + " of " + std::to_string(count) + " entries";
            return decoded;
        }
        const std::size_t start = entries.position();
        std::string name;
        std::string value;
        if (!entries.readString(name) || !entries.readString(value)) {
            decoded.damage = "entry " + std::to_string(n + 1) + " runs past the end";
            return decoded;
        }
        // Key order can put the checksum between other entries, so it is set aside, left out of
        // the sum and compared once the loop has seen them all.
        if (name == FileOnlyEntries::CRC32) {
            checksums.push_back(std::move(value));
            continue;
        }
        // Sums the raw bytes with their length prefixes, matching feedString. A repeated name is
        // summed both times, while the later value replaces the earlier.
        crc.update(entries.from(start), entries.position() - start);
        if (FileOnlyEntries::isFileOnly(name))
            decoded.fileOnly[std::move(name)] = std::move(value);
        else
            decoded.entries[std::move(name)] = std::move(value);
    }
    if (entries.remaining() > 0) {
        decoded.damage = std::to_string(entries.remaining()) + " bytes after the last entry";
        return decoded;
    }
    for (const std::string& checksum : checksums) {
        if (!checksumMatches(checksum, crc.value())) {
            decoded.damage = "wrong Crc32";
            return decoded;
        }
    }
    // An empty answer is what makes ok() true, so this last check decides whether the contents
    // count as sound.
    decoded.damage = ProfileValidation::damageIn(decoded.entries);
    return decoded;
}

// Works on memory alone: no backup is tried and nothing is moved aside, so damaged bytes cost the
// profile its current entries.
ProfileLoadResult loadProfileFromBytes(PlayerProfile& profile, const uint8_t* bytes,
                                       std::size_t size, const std::string& key) {
    ProfileLoadResult result;
    DecodedProfile decoded = decodeProfile(bytes, size, key);
    if (decoded.ok()) {
        apply(profile, decoded, result);
    } else {
        result.damage = decoded.damage;
        becomeNewPlayer(profile);
    }
    return result;
}

namespace {

// The errors the game tells in its own words, each with its text's catalogue id.
struct KnownReason {
    int error;
    const char* words;
    const char* id;
};
// saveFailureReasonId finds a row by its words and takes the first match, so rows that share words
// must share their id too.
constexpr KnownReason KNOWN_REASONS[] = {
    {ENOSPC, "the device's storage is full", "alert.save_reason.storage_full"},
    {EDQUOT, "the device's storage is full", "alert.save_reason.storage_full"},
    {EFBIG, "the file would be larger than this system allows", "alert.save_reason.too_large"},
    {EROFS, "the device's storage is read-only", "alert.save_reason.read_only"},
    {EACCES, "the game may not write to its folder", "alert.save_reason.not_allowed"},
    {EPERM, "the game may not write to its folder", "alert.save_reason.not_allowed"},
};

}  // namespace

std::string saveFailureReasonId(const std::string& reason) {
    for (const KnownReason& known : KNOWN_REASONS)
        if (reason == known.words) return known.id;
    // Reached for the system's words and also for the refusals saveProfileTo words itself, such as
    // the one about 16 MiB.
    return {};
}

std::string saveFailureReason(int error) {
    for (const KnownReason& known : KNOWN_REASONS)
        if (known.error == error) return known.words;
    switch (error) {
        default: {
            std::string words = std::strerror(error);
            // Lowers the first letter to fit the table's wording: "No space" would become "no
            // space".
            if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
                words[0] = static_cast<char>(words[0] - 'A' + 'a');
            return words;
        }
    }
}

bool saveProfileTo(const PlayerProfile& profile, const std::string& fullPath,
                   const std::string& key, const ProfileEntries& fileOnly, std::string* failure) {
    const auto refuse = [failure](std::string reason) {
        if (failure) *failure = std::move(reason);
        return false;
    };
    const auto bytes = encodeProfile(profile, key, fileOnly);
    if (!bytes) {
        engine::log("hackyhack: profile holds an entry too long to save; file left as it was");
        return refuse("the saved game holds an entry too long to save");
    }
    // The same limit as in decodeProfile; a larger file would be written only to be called damaged
    // at the next load.
    if (bytes->size() > MAX_PROFILE_FILE_BYTES) {
        engine::log("hackyhack: profile is larger than 16 MiB; file left as it was");
        return refuse("the saved game is larger than 16 MiB");
    }
    const std::string target = engine::resolveDataFilePath(fullPath);
    // Must come before the write, which replaces the file the backup is made from. It reports
    // nothing back, so the save goes on even if no backup could be made.
    rotateProfileBackup(target, key);
    if (!engine::FileUtils::getInstance()->writeDataToFile(*bytes, target)) {
        // Copied at once, because logging may change errno before the reason is looked up.
        const int error = errno;
        engine::log("hackyhack: could not save the profile; previous file kept");
        return refuse(saveFailureReason(error));
    }
    return true;
}

ProfileLoadResult loadProfileFrom(PlayerProfile& profile, const std::string& fullPath,
                                  const std::string& key) {
    ProfileLoadResult result;
    const std::string target = engine::resolveDataFilePath(fullPath);
    engine::DataFileRead read = engine::readDataFile(target, MAX_PROFILE_FILE_BYTES);
    using Status = engine::DataFileRead::Status;
    // A missing file is not damage: `damage` stays empty, nothing is logged and the backup is not
    // tried.
    if (read.status == Status::Missing) {
        becomeNewPlayer(profile);
        return result;
    }
    if (read.status == Status::Unreadable) {
        // The caller has to heed this flag, even when the backup loads, since saveProfileTo does
        // not look at it.
        result.unreadable = true;
        result.damage = read.error;
        const std::string outcome = loadBackupOrNewPlayer(profile, target, key, result);
        engine::log("hackyhack: cannot read %s (%s): left as it is and not saved over; %s",
                    fileName(target).c_str(), read.error.c_str(), outcome.c_str());
        return result;
    }
    DecodedProfile decoded;
    // No decoding is tried here; setting the reason by hand sends the file down the same path as
    // other damage.
    if (read.status == Status::TooLarge)
        decoded.damage = "larger than 16 MiB";
    else
        decoded = decodeProfile(read.data.data(), read.data.size(), key);
    if (decoded.ok()) {
        apply(profile, decoded, result);
        return result;
    }
    result.damage = decoded.damage;
    std::string error;
    result.keptAs = keepDamagedAside(target, error);
    // A file that cannot be moved aside must not be saved over either.
    if (result.keptAs.empty()) result.unreadable = true;
    // The backup's path is built from the text of `target`, so it is still found after the file
    // itself has been moved away.
    const std::string outcome = loadBackupOrNewPlayer(profile, target, key, result);
    if (result.keptAs.empty())
        engine::log(
            "hackyhack: %s is damaged (%s) and cannot be moved aside (%s): not saved "
            "over; %s",
            fileName(target).c_str(), result.damage.c_str(), error.c_str(), outcome.c_str());
    else
        engine::log("hackyhack: %s is damaged (%s): kept as %s; %s", fileName(target).c_str(),
                    result.damage.c_str(), fileName(result.keptAs).c_str(), outcome.c_str());
    return result;
}
