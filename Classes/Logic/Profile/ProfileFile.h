// The profile file: version byte in the clear, then the RC4-enciphered entry count and
// length-prefixed key/value strings in key order, one of them a CRC-32 of the others.
// PlayerProfile::Save and Load use these; the profile tool and the tests use them with full
// paths and explicit keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Logic/Profile/ProfileEntries.h"

class PlayerProfile;

// A profile file larger than this is damaged; a save that would pass it is refused.
inline constexpr std::size_t MAX_PROFILE_FILE_BYTES = 16u * 1024u * 1024u;

// A file's bytes read back: either a sound profile or the reason it is damaged.
struct DecodedProfile {
    std::string damage;  // "" when the bytes are a sound profile
    uint8_t version = 0;
    ProfileEntries entries;   // what goes into the store; file-only entries are taken out
    ProfileEntries fileOnly;  // file-only entries other than the checksum
    bool ok() const { return damage.empty(); }
};

struct ProfileLoadResult {
    bool fromFile = false;    // the store was filled from a file: the profile or its backup
    uint8_t version = 0;      // that file's version byte, 0 for a new player
    bool fromBackup = false;  // the entries came from "<file>.bak"
    // The file is there but could not be read (or moved aside): nothing may be saved over it.
    bool unreadable = false;
    std::string damage;       // why the file was not used; "" when it loaded or was missing
    std::string keptAs;       // where a damaged file was moved to
    ProfileEntries fileOnly;  // file-only entries of the file that loaded
};

// The file's bytes, with the file-only entries given plus the checksum; nothing when an
// entry is too long for the format (64 KiB or more).
std::optional<std::vector<uint8_t>> encodeProfile(const PlayerProfile& profile,
                                                  const std::string& key = PROFILE_CIPHER_KEY,
                                                  const ProfileEntries& fileOnly = {});

// Reads the bytes strictly: anything cut short, left over, failing its checksum, older than
// version 2 or without readable coins, level and experience is damaged.
DecodedProfile decodeProfile(const uint8_t* bytes, std::size_t size,
                             const std::string& key = PROFILE_CIPHER_KEY);

// A sound file replaces the store; a damaged one gives a new player.
ProfileLoadResult loadProfileFromBytes(PlayerProfile& profile, const uint8_t* bytes,
                                       std::size_t size,
                                       const std::string& key = PROFILE_CIPHER_KEY);

// Keeps the previous file as "<file>.bak" when it is sound, then replaces the file
// atomically (beside the target of a symbolic link). False, with a log line and the old
// file untouched, when it cannot; `failure`, when given, then receives the reason in the
// player's words ("the device's storage is full").
bool saveProfileTo(const PlayerProfile& profile, const std::string& fullPath,
                   const std::string& key = PROFILE_CIPHER_KEY, const ProfileEntries& fileOnly = {},
                   std::string* failure = nullptr);

// Why a write failed with `error` (an errno value), in the player's words.
std::string saveFailureReason(int error);
// The catalogue id of a reason saveFailureReason gives in its own words, or "" for the
// system's words about an error it has none for.
std::string saveFailureReasonId(const std::string& reason);

// The game's load: a missing file gives a new player; a damaged one is moved aside to
// "<file>.damaged" and an unreadable one left alone, and either way the backup loads if it
// is sound, else a new player. Writes one log line when the file was not used.
ProfileLoadResult loadProfileFrom(PlayerProfile& profile, const std::string& fullPath,
                                  const std::string& key = PROFILE_CIPHER_KEY);
