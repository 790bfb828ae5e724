#include "Profile/ProfileFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Platform/Random.h"
#include "Profile/PlayerProfile.h"
#include "Profile/RC4.h"
#include "TestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The first keystream bytes of the game's default key, computed with `openssl enc -rc4`.
const std::vector<uint8_t> GAME_KEYSTREAM = {0x9a, 0xc3, 0x54, 0x35, 0xb4, 0x5e, 0x38, 0x45};

std::vector<uint8_t> deciphered(std::vector<uint8_t> bytes) {
    RC4 cipher(PROFILE_CIPHER_KEY);
    if (bytes.size() > 1) cipher.Decode(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
    return bytes;
}

std::vector<uint8_t> enciphered(std::vector<uint8_t> bytes, const std::string& key) {
    RC4 cipher(key);
    if (bytes.size() > 1) cipher.Encode(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
    return bytes;
}

PlayerProfile loaded(const std::vector<uint8_t>& bytes, ProfileLoadResult* result = nullptr) {
    PlayerProfile profile;
    profile.setStringValue("Stale", "x");
    const ProfileLoadResult r = loadProfileFromBytes(profile, bytes.data(), bytes.size());
    if (result) *result = r;
    return profile;
}

TEST(ProfileFileTest, AnEmptyStoreIsTheVersionAndTheEncipheredZeroCount) {
    PlayerProfile empty;
    const auto bytes = encodeProfile(empty);
    ASSERT_TRUE(bytes);
    const std::vector<uint8_t> expected = {0x02, GAME_KEYSTREAM[0], GAME_KEYSTREAM[1],
                                           GAME_KEYSTREAM[2], GAME_KEYSTREAM[3]};
    EXPECT_EQ(*bytes, expected);
}

TEST(ProfileFileTest, EntriesAreWrittenInKeyOrderAsLengthPrefixedText) {
    PlayerProfile profile;
    profile.setLongValue("UserCoins", 1000000);
    profile.setUIntValue("B", 7);
    const auto bytes = encodeProfile(profile);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 2);
    const std::vector<uint8_t> expected = {
        0x02, 0x02, 0x00, 0x00, 0x00,                                // version, count 2
        0x01, 0x00, 'B',  0x01, 0x00, '7',                           // "B" = "7"
        0x09, 0x00, 'U',  's',  'e',  'r', 'C', 'o', 'i', 'n', 's',  // "UserCoins"
        0x07, 0x00, '1',  '0',  '0',  '0', '0', '0', '0'};           // "1000000"
    EXPECT_EQ(deciphered(*bytes), expected);
}

TEST(ProfileFileTest, SavedEntriesLoadBackWhateverTheirOrderOfInsertion) {
    testsupport::SeededRandom seeded(4);
    PlayerProfile profile;
    profile.setUIntValue("SettingsMusic", 0);
    profile.setDefaults();
    profile.setStringValue("Note", std::string("odd \x01 bytes", 11));
    profile.setStringValue("Empty", "");
    const auto bytes = encodeProfile(profile);
    ASSERT_TRUE(bytes);
    ProfileLoadResult result;
    const PlayerProfile back = loaded(*bytes, &result);
    EXPECT_TRUE(result.fromFile);
    EXPECT_EQ(result.version, 2);
    EXPECT_EQ(back.getEntries(), profile.getEntries());
}

TEST(ProfileFileTest, OldOrEmptyFilesStartANewPlayerOverTheStore) {
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{0x00}, std::vector<uint8_t>{0x01},
          enciphered({0x01, 0x01, 0, 0, 0, 0x01, 0, 'A', 0x01, 0, '1'}, PROFILE_CIPHER_KEY)}) {
        ProfileLoadResult result;
        const PlayerProfile profile = loaded(bytes, &result);
        EXPECT_FALSE(result.fromFile);
        EXPECT_EQ(profile.getCoins(), 1000000);
        EXPECT_EQ(profile.getStringValue("Stale", ""), "x");  // not emptied first
        EXPECT_EQ(profile.getEntries().count("A"), 0u);
    }
}

TEST(ProfileFileTest, CutShortFilesKeepWhatCouldBeRead) {
    // Only the version byte: an empty store, so coins read 0.
    EXPECT_TRUE(loaded({0x02}).getEntries().empty());
    EXPECT_EQ(loaded({0x02}).getCoins(), 0);

    struct Case {
        std::vector<uint8_t> plain;
        std::map<std::string, std::string> entries;
    };
    const Case cases[] = {
        // A count of 5 with one entry present.
        {{0x02, 0x05, 0, 0, 0, 0x01, 0, 'A', 0x01, 0, '1'}, {{"A", "1"}}},
        // A value whose length runs past the end reads as empty text.
        {{0x02, 0x01, 0, 0, 0, 0x01, 0, 'A', 0x09, 0, '1'}, {{"A", ""}}},
        // A key running past the end: key and value both empty.
        {{0x02, 0x02, 0, 0, 0, 0x01, 0, 'A', 0x01, 0, '1', 0x30, 0, 'x'}, {{"A", "1"}, {"", ""}}},
        // A huge count with a lone trailing byte ends at once.
        {{0x02, 0xff, 0xff, 0xff, 0xff, 0x01, 0, 'A', 0x01, 0, '1', 0x07}, {{"A", "1"}, {"", ""}}},
        // Duplicates: the later value wins.
        {{0x02, 0x02, 0, 0, 0, 0x01, 0, 'A', 0x01, 0, '1', 0x01, 0, 'A', 0x01, 0, '2'},
         {{"A", "2"}}},
    };
    for (const Case& c : cases) {
        const PlayerProfile profile = loaded(enciphered(c.plain, PROFILE_CIPHER_KEY));
        EXPECT_EQ(profile.getEntries(), c.entries);
    }
}

TEST(ProfileFileTest, AFileFromAnotherKeyLoadsAsNoiseWithoutHarm) {
    testsupport::SeededRandom seeded(8);
    PlayerProfile profile;
    profile.setDefaults();
    const auto bytes = encodeProfile(profile, "SomeOtherKey1234");
    ASSERT_TRUE(bytes);
    ProfileLoadResult result;
    const PlayerProfile noise = loaded(*bytes, &result);
    EXPECT_TRUE(result.fromFile);
    EXPECT_NE(noise.getEntries(), profile.getEntries());
}

TEST(ProfileFileTest, RandomBytesNeverBreakTheLoader) {
    testsupport::SeededRandom seeded(12);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(baccarat::arc4random_uniform(600));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(baccarat::arc4random_uniform(256));
        if (!bytes.empty() && round % 2 == 0) bytes[0] = 2;  // get past the version check
        ProfileLoadResult result;
        const PlayerProfile profile = loaded(bytes, &result);
        EXPECT_EQ(result.fromFile, !bytes.empty() && bytes[0] >= 2);
        const auto again = encodeProfile(profile);
        ASSERT_TRUE(again);
        EXPECT_EQ(loaded(*again).getEntries(), profile.getEntries());
    }
}

class ProfileSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(dir.path()); }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(""); }

    testsupport::ScratchDir dir;
};

TEST_F(ProfileSaveTest, SaveAndLoadGoThroughTheWritableDirectory) {
    testsupport::SeededRandom seeded(6);
    PlayerProfile profile;
    profile.Load("profile.dat");  // no file yet: a new player
    EXPECT_EQ(profile.getCoins(), 1000000);
    profile.addCoins(-250);
    profile.Save("profile.dat");
    EXPECT_EQ(readFile(dir.file("profile.dat")), *encodeProfile(profile));

    PlayerProfile again;
    again.Load("profile.dat");
    EXPECT_EQ(again.getCoins(), 999750);
    EXPECT_EQ(again.getEntries(), profile.getEntries());
}

TEST_F(ProfileSaveTest, AnUnreadableFileStartsANewPlayer) {
    std::filesystem::create_directory(dir.file("profile.dat"));
    PlayerProfile profile;
    profile.Load("profile.dat");
    EXPECT_EQ(profile.getCoins(), 1000000);
    EXPECT_EQ(profile.getLevel(), 1);
}

TEST_F(ProfileSaveTest, AFailedSaveLeavesThePreviousFileWhole) {
    PlayerProfile profile;
    profile.setLongValue("UserCoins", 42);
    ASSERT_TRUE(saveProfileTo(profile, dir.file("profile.dat")));
    const std::vector<uint8_t> before = readFile(dir.file("profile.dat"));

    // An entry the format cannot hold is refused before anything is written.
    PlayerProfile tooLong;
    tooLong.setStringValue("Note", std::string(70000, 'n'));
    testsupport::LogCapture log;
    EXPECT_FALSE(saveProfileTo(tooLong, dir.file("profile.dat")));
    EXPECT_EQ(readFile(dir.file("profile.dat")), before);

    // A disk that fills up in the middle of the write: the file size limit stops it at 64 bytes.
    PlayerProfile big;
    big.setStringValue("Note", std::string(4000, 'n'));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = saveProfileTo(big, dir.file("profile.dat"));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(dir.file("profile.dat")), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"profile.dat"});  // no temporary left behind

    PlayerProfile reloaded;
    reloaded.Load("profile.dat");
    EXPECT_EQ(reloaded.getCoins(), 42);
}

}  // namespace
