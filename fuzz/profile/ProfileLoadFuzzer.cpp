// Feeds arbitrary bytes to the profile loader, both as profile.dat and as its deciphered
// contents, then works the loaded store through its getters and progression rules and
// checks that saving it and loading the result gives the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Logic/Support/Random.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/RC4.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    baccarat::seedRandomSource(1);
    // The host calls log a line each; they are no finding.
    engine::setLogCapture([](const std::string&) {});
    return 0;
}

namespace {

void loadAndCheck(const uint8_t* data, size_t size) {
    PlayerProfile profile;
    loadProfileFromBytes(profile, data, size);

    for (const auto& entry : profile.getEntries()) {
        (void)profile.getUIntValue(entry.first, 0);
        (void)profile.getLongValue(entry.first, 0);
    }
    (void)profile.getLevelProgress();
    (void)profile.isExperienceEnoughForLevelUp(303);

    const auto bytes = encodeProfile(profile);
    if (!bytes) __builtin_trap();  // every string read back fits the format again
    PlayerProfile again;
    loadProfileFromBytes(again, bytes->data(), bytes->size());
    if (again.getEntries() != profile.getEntries()) __builtin_trap();

    profile.addExperience(1000);
    profile.addCoins(123456789);
    profile.addCoins(-987654321);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As a file on disk: real profiles in the corpus keep their structure.
    loadAndCheck(data, size);
    // As the deciphered contents: mutations then shape counts, lengths and texts directly.
    if (size > 1 && size < (1u << 20)) {
        std::vector<uint8_t> file(data, data + size);
        RC4(PROFILE_CIPHER_KEY).Encode(file.data() + 1, static_cast<int>(file.size() - 1));
        loadAndCheck(file.data(), file.size());
    }
    return 0;
}
