// Feeds arbitrary bytes to the profile loader as if they were profile.dat, then works the
// loaded store through its getters and progression rules and checks that saving it and
// loading the result gives the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Random.h"
#include "Profile/PlayerProfile.h"
#include "Profile/ProfileFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    baccarat::seedRandomSource(1);
    // The host calls log a line each; they are no finding.
    engine::setLogCapture([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    return 0;
}
