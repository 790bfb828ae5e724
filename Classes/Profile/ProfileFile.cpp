/*
 * Turns a profile's entries into the bytes of its file and back, and moves those bytes to and from
 * disk. Saving goes through encodeProfile, which builds everything in memory, so a profile that
 * cannot be encoded never reaches the file. Loading goes through loadProfileFromBytes, which
 * undoes the cipher, checks the version and then either sets the new-player values or rebuilds the
 * store. Both directions need the same key.
 */
#include "Profile/ProfileFile.h"

#include <limits>

#include "Profile/DataBuffer.h"
#include "Profile/PlayerProfile.h"
#include "Profile/RC4.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

// Configuring refuses an empty key already; this keeps a hand-edited settings header honest.
static_assert(sizeof(PROFILE_CIPHER_KEY) > 1, "PROFILE_CIPHER_KEY must not be empty");

// The loader alone may empty the store: the game itself has no reset operation.
struct ProfileFileAccess {
    static std::map<std::string, std::string>& entries(PlayerProfile& profile) {
        return profile.entries;
    }
};

std::optional<std::vector<uint8_t>> encodeProfile(const PlayerProfile& profile,
                                                  const std::string& key) {
    const auto& entries = profile.getEntries();
    // The file holds the count in 32 bits; a larger one would be cut short by the cast below.
    if (entries.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    DataBuffer buffer;
    bool written = buffer.writeByte(profile.getVersion()) &&
                   buffer.writeInt(static_cast<uint32_t>(entries.size()));
    for (auto it = entries.begin(); written && it != entries.end(); ++it)
        written = buffer.writeString(it->first) && buffer.writeString(it->second);
    if (!written) return std::nullopt;
    // The cipher takes its length as an int. The version byte is already written, so the size is
    // at least 1 and the subtraction cannot wrap.
    if (buffer.getSize() - 1 > static_cast<uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    RC4 cipher(key);
    cipher.Encode(buffer.getData() + 1, static_cast<int>(buffer.getSize() - 1));
    return std::vector<uint8_t>(buffer.getData(), buffer.getData() + buffer.getSize());
}

ProfileLoadResult loadProfileFromBytes(PlayerProfile& profile, const uint8_t* bytes, size_t size,
                                       const std::string& key) {
    // A profile is a few hundred bytes; anything the cipher cannot span is not one.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        engine::log("hackyhack: profile file is too large; starting a new player");
        profile.setDefaults();
        return {};
    }
    // The check above keeps the size within an int, so neither this cast nor the one for the
    // cipher loses anything.
    DataBuffer buffer(bytes, static_cast<uint32_t>(size));
    if (buffer.getSize() > 1) {
        // A fresh cipher, as in encodeProfile: the RC4 keystream depends on position, so both
        // sides must start it at the byte after the version.
        RC4 cipher(key);
        cipher.Decode(buffer.getData() + 1, static_cast<int>(buffer.getSize() - 1));
    }
    const uint8_t version = buffer.readByte();
    if (version < 2) {
        profile.setDefaults();
        return {};
    }
    const uint32_t count = buffer.readUnsignedInt();
    auto& entries = ProfileFileAccess::entries(profile);
    entries.clear();
    // The count comes from the file, so the end of the data bounds the loop as well: a count of 5
    // over exactly 3 entries stops after 3.
    for (uint32_t n = 0; n < count && buffer.getPosition() < buffer.getSize(); ++n) {
        const uint32_t before = buffer.getPosition();
        std::string entryKey = buffer.readString();
        std::string value = buffer.readString();
        // If a key occurs twice, the later value wins.
        entries[std::move(entryKey)] = std::move(value);
        // A lone trailing byte cannot be read; every further round would store the same
        // empty entry again, so a huge count must not keep the loop going.
        if (buffer.getPosition() == before) break;
    }
    return {true, version};
}

bool saveProfileTo(const PlayerProfile& profile, const std::string& fullPath,
                   const std::string& key) {
    const auto bytes = encodeProfile(profile, key);
    if (!bytes) {
        engine::log("hackyhack: profile holds an entry too long to save; file left as it was");
        return false;
    }
    if (!engine::FileUtils::getInstance()->writeDataToFile(*bytes, fullPath)) {
        engine::log("hackyhack: could not write the profile file; previous file kept");
        return false;
    }
    return true;
}

ProfileLoadResult loadProfileFrom(PlayerProfile& profile, const std::string& fullPath,
                                  const std::string& key) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) {
        profile.setDefaults();
        return {};
    }
    const auto bytes = files->getDataFromFile(fullPath);
    if (!bytes) return loadProfileFromBytes(profile, nullptr, 0, key);
    return loadProfileFromBytes(profile, bytes->data(), bytes->size(), key);
}
