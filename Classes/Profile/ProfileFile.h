// The profile file: version byte in the clear, then the RC4-enciphered entry count and
// length-prefixed key/value strings in key order. PlayerProfile::Save and Load use these;
// the profile tool and the tests use them with full paths and explicit keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"

class PlayerProfile;

struct ProfileLoadResult {
    bool fromFile = false;  // false: the new-player values were written instead
    uint8_t version = 0;    // the file's version byte, 0 when there was no usable file
};

// The file's bytes, or nothing when an entry is too long for the format (64 KiB or more).
std::optional<std::vector<uint8_t>> encodeProfile(const PlayerProfile& profile,
                                                  const std::string& key = PROFILE_CIPHER_KEY);

// Applies the file's bytes to the profile by the loading rules: below version 2 the
// new-player values are written over the store; otherwise the store is replaced by the
// entries that can be read, stopping at the end of the data.
ProfileLoadResult loadProfileFromBytes(PlayerProfile& profile, const uint8_t* bytes, size_t size,
                                       const std::string& key = PROFILE_CIPHER_KEY);

// Replaces the file atomically; false (and the old file untouched) when it cannot.
bool saveProfileTo(const PlayerProfile& profile, const std::string& fullPath,
                   const std::string& key = PROFILE_CIPHER_KEY);

// A missing file gives the new-player values; an unreadable one reads as empty.
ProfileLoadResult loadProfileFrom(PlayerProfile& profile, const std::string& fullPath,
                                  const std::string& key = PROFILE_CIPHER_KEY);
