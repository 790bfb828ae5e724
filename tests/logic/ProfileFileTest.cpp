/*
 * Pins down the byte format of a saved profile and how loading reacts to damage. The helpers build
 * the same format by hand: a version byte in the clear, then an RC4-ciphered part with a 32-bit
 * count and length-prefixed keys and values, so expected bytes don't come from the encoder under
 * test. The ProfileFileTest cases work on byte vectors in memory, through encodeProfile and
 * loadProfileFromBytes. The ProfileSaveTest fixture adds the disk: it points the FileUtils
 * singleton at a scratch directory, and Load and Save then take a bare file name while
 * saveProfileTo takes a full path.
 */
#include "Logic/Profile/ProfileFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Logic/Support/Random.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/RC4.h"
#include "TestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The first keystream bytes of the game's default key, computed with `openssl enc -rc4`.
const std::vector<uint8_t> GAME_KEYSTREAM = {0x9a, 0xc3, 0x54, 0x35, 0xb4, 0x5e, 0x38, 0x45};

// Byte 0 is the version and stays in the clear, so the cipher starts at byte 1. A new RC4 object
// per call matters: its state moves on with every byte, and a reused one would continue in the
// middle of the keystream.
std::vector<uint8_t> deciphered(std::vector<uint8_t> bytes) {
    RC4 cipher(PROFILE_CIPHER_KEY);
    if (bytes.size() > 1) cipher.Decode(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
    return bytes;
}

// Counterpart of deciphered for hand-made files. The version byte is left alone here too, which
// lets a test patch byte 0 after enciphering.
std::vector<uint8_t> enciphered(std::vector<uint8_t> bytes, const std::string& key) {
    RC4 cipher(key);
    if (bytes.size() > 1) cipher.Encode(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
    return bytes;
}

// Plants a "Stale" entry before loading, so a caller can tell a store that was replaced from one
// that was merely added to. The load result is copied out only when the caller passes a pointer
// for it.
PlayerProfile loaded(const std::vector<uint8_t>& bytes, ProfileLoadResult* result = nullptr) {
    PlayerProfile profile;
    profile.setStringValue("Stale", "x");
    const ProfileLoadResult r = loadProfileFromBytes(profile, bytes.data(), bytes.size());
    if (result) *result = r;
    return profile;
}

// A text is stored as a 16-bit length, low byte first, then its bytes with no terminator: "Crc32"
// becomes 05 00 43 72 63 33 32. A text over 65535 bytes would lose the upper bits of its length
// here, so callers must stay below that.
std::vector<uint8_t> textBytes(const std::string& text) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(text.size()),
                                  static_cast<uint8_t>(text.size() >> 8)};
    for (char c : text) bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

// Deciphered file bytes: version 2, the count, then each entry as key and value.
std::vector<uint8_t> plainFile(const std::vector<std::pair<std::string, std::string>>& entries,
                               uint32_t count) {
    // The count is a parameter of its own and isn't checked against the entries, which is how the
    // damage tests write a file that claims 5 entries and holds 3. It is stored low byte first,
    // like the lengths.
    std::vector<uint8_t> bytes = {
        0x02, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
        static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
    for (const auto& [key, value] : entries) {
        for (uint8_t b : textBytes(key)) bytes.push_back(b);
        for (uint8_t b : textBytes(value)) bytes.push_back(b);
    }
    return bytes;
}

// Skips setDefaults, so the encoded file holds just these three entries and the checksum, and its
// bytes depend on nothing but the coins.
PlayerProfile soundProfile(int64_t coins) {
    PlayerProfile profile;
    profile.setUIntValue("UserLevel", 3);
    profile.setUIntValue("UserExperience", 400);
    profile.setLongValue("UserCoins", coins);
    return profile;
}

// With no entries the checksum runs over zero bytes, and the CRC-32 of nothing is 0. The checksum
// is itself an entry, so the count is 1, not 0. That count's low byte is the first ciphered one:
// 0x01 ^ 0x9a gives 0x9b in the file.
TEST(ProfileFileTest, AnEmptyStoreIsTheVersionAndTheChecksumOfNothing) {
    PlayerProfile empty;
    const auto bytes = encodeProfile(empty);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 2);
    EXPECT_EQ(deciphered(*bytes), plainFile({{"Crc32", "0"}}, 1));
    // The keystream starts afresh at byte 1.
    EXPECT_EQ((*bytes)[1], 0x01 ^ GAME_KEYSTREAM[0]);
}

// "UserCoins" is set before "B", yet "B" must come first in the file. The checksum takes its
// sorted place between them and counts as the third entry, but its own bytes are not part of what
// it covers.
TEST(ProfileFileTest, EntriesAreWrittenInKeyOrderWithTheChecksumAmongThem) {
    PlayerProfile profile;
    profile.setLongValue("UserCoins", 1000000);
    profile.setUIntValue("B", 7);
    const auto bytes = encodeProfile(profile);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 2);
    // The CRC-32 (as zlib computes it) of the plaintext bytes of "B" and "UserCoins".
    const std::vector<uint8_t> expected =
        plainFile({{"B", "7"}, {"Crc32", "2544309376"}, {"UserCoins", "1000000"}}, 3);
    EXPECT_EQ(deciphered(*bytes), expected);
}

// The checksum belongs to the file, not to the store: loading drops it from the entries, so a
// loaded profile compares equal to the one that was saved.
TEST(ProfileFileTest, TheChecksumStaysInTheFileAndOlderFilesWithoutItStillLoad) {
    PlayerProfile profile = soundProfile(777);
    const auto bytes = encodeProfile(profile);
    ASSERT_TRUE(bytes);
    ProfileLoadResult result;
    const PlayerProfile back = loaded(*bytes, &result);
    EXPECT_TRUE(result.fromFile);
    EXPECT_EQ(back.getEntries(), profile.getEntries());
    EXPECT_EQ(back.getEntries().count("Crc32"), 0u);

    // A store that somehow holds the name gets a true checksum written all the same.
    profile.setStringValue("Crc32", "12345");
    // Byte equality with the earlier file shows that the stored "12345" is neither written nor fed
    // into the checksum.
    EXPECT_EQ(*encodeProfile(profile), *bytes);

    // Three entries and no Crc32 among them: a missing checksum is accepted, while the damage
    // table below shows that a wrong one is not.
    const std::vector<uint8_t> older =
        enciphered(plainFile({{"UserCoins", "5"}, {"UserExperience", "0"}, {"UserLevel", "1"}}, 3),
                   PROFILE_CIPHER_KEY);
    const PlayerProfile old = loaded(older, &result);
    EXPECT_TRUE(result.fromFile);
    EXPECT_EQ(old.getCoins(), 5);
}

// Covers values that a text-based format could trip over: a control character inside "Note" and an
// empty value, which is stored as a length of 0 with no bytes after it. The comparison takes in
// whatever setDefaults stored as well.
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

// Every way a file can be damaged gives a new player in place of whatever the store held,
// never a store with some entries missing (a silent 0 balance).
TEST(ProfileFileTest, DamagedBytesGiveANewPlayerAndSayWhy) {
    const std::vector<std::pair<std::string, std::string>> player = {
        {"UserCoins", "5000"}, {"UserExperience", "10"}, {"UserLevel", "2"}};
    std::vector<uint8_t> sound = *encodeProfile(soundProfile(5000));
    // Works on a copy, so each case damages one place in an otherwise sound file. RC4 XORs its
    // keystream with the data, so a bit flipped in the ciphered byte flips that same bit in the
    // plaintext.
    auto flipped = [&sound](std::size_t at, uint8_t bit) {
        std::vector<uint8_t> bytes = sound;
        bytes[at] ^= bit;
        return bytes;
    };
    // Where the digits of the coins lie in the saved file: after the checksum entry.
    const std::vector<uint8_t> plain = deciphered(sound);
    // The cipher changes neither length nor positions, so an offset found in the deciphered text
    // can be used directly on the saved bytes.
    const std::string text(plain.begin(), plain.end());
    const std::size_t coinDigits = text.find("5000");
    ASSERT_NE(coinDigits, std::string::npos);

    // An empty damage text matches any message, since find returns 0 for it. Such a case relies on
    // the separate check that some reason was given.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string damage;
    };
    // The version is judged before the length: {0x01, 0x00} is also too short but must be reported
    // by its version. Flipping 0x04 in byte 5 turns the length 5 of "Crc32" into 1, so "rc" is
    // then read as a value length of 25458 and the entry can't fit. Flipping the lowest bit of the
    // first coin digit turns 5000 into 4000, still a proper number, which only the checksum can
    // catch.
    const Case cases[] = {
        {"empty", {}, "shorter than 5 bytes"},
        {"an old two-byte file", {0x01, 0x00}, "version byte 1, needs 2 or more"},
        {"one byte", {0x02}, "shorter than 5 bytes"},
        {"cut in the middle of an entry", std::vector<uint8_t>(sound.begin(), sound.begin() + 40),
         "runs past the end"},
        {"version 0", enciphered({0x00, 3, 0, 0, 0}, PROFILE_CIPHER_KEY), "version byte 0"},
        {"version 1", enciphered(plainFile(player, 3), PROFILE_CIPHER_KEY), ""},
        {"count larger than the entries", enciphered(plainFile(player, 5), PROFILE_CIPHER_KEY),
         "3 of 5 entries"},
        {"bytes after the entries", enciphered(plainFile(player, 2), PROFILE_CIPHER_KEY),
         "bytes after the last entry"},
        {"a flipped bit in the first length", flipped(5, 0x04), ""},
        {"a flipped bit in the digits", flipped(coinDigits, 0x01), "wrong Crc32"},
        {"no coins",
         enciphered(plainFile({{"UserExperience", "0"}, {"UserLevel", "1"}}, 2),
                    PROFILE_CIPHER_KEY),
         "no UserCoins"},
        {"coins not a number",
         enciphered(
             plainFile({{"UserCoins", " 12"}, {"UserExperience", "0"}, {"UserLevel", "1"}}, 3),
             PROFILE_CIPHER_KEY),
         "UserCoins is not a whole number"},
        {"another key", *encodeProfile(soundProfile(5000), "SomeOtherKey1234"), ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        // plainFile writes version 2, so this case is patched here. That works after enciphering
        // because byte 0 is never ciphered.
        if (std::string(c.what) == "version 1") bytes[0] = 1;
        ProfileLoadResult result;
        const PlayerProfile profile = loaded(bytes, &result);
        EXPECT_FALSE(result.fromFile) << c.what;
        EXPECT_NE(result.damage, "") << c.what;
        EXPECT_NE(result.damage.find(c.damage), std::string::npos)
            << c.what << ": " << result.damage;
        EXPECT_EQ(profile.getCoins(), 1000000) << c.what;
        EXPECT_EQ(profile.getEntries().count("Stale"), 0u) << c.what;
    }
}

// The count of 5 includes both "Note" entries; the later one wins. The explicit length in
// std::string("ab\0cd", 5) is needed, as a plain literal would end at the zero byte and the file
// would hold just "ab".
TEST(ProfileFileTest, AValueCutAtAZeroByteAndADuplicateKeyStillLoad) {
    const std::vector<uint8_t> bytes = enciphered(plainFile({{"UserCoins", "5"},
                                                             {"UserExperience", "0"},
                                                             {"UserLevel", "1"},
                                                             {"Note", std::string("ab\0cd", 5)},
                                                             {"Note", "later"}},
                                                            5),
                                                  PROFILE_CIPHER_KEY);
    ProfileLoadResult result;
    const PlayerProfile profile = loaded(bytes, &result);
    EXPECT_TRUE(result.fromFile);
    EXPECT_EQ(profile.getStringValue("Note", ""), "later");
}

// The seed makes a failing round repeatable. Whatever the bytes, three things must hold: a load is
// either from the file or has a reason why not, the level is above 0, and the resulting store
// survives being encoded and loaded again.
TEST(ProfileFileTest, RandomBytesNeverBreakTheLoader) {
    testsupport::SeededRandom seeded(12);
    for (int round = 0; round < 300; ++round) {
        // Sizes run from 0 to 599, so empty input and input shorter than the 5-byte header turn up
        // too.
        std::vector<uint8_t> bytes(baccarat::arc4random_uniform(600));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(baccarat::arc4random_uniform(256));
        if (!bytes.empty() && round % 2 == 0) bytes[0] = 2;  // get past the version check
        ProfileLoadResult result;
        const PlayerProfile profile = loaded(bytes, &result);
        EXPECT_EQ(result.fromFile, result.damage.empty());
        EXPECT_GT(profile.getLevel(), 0);
        const auto again = encodeProfile(profile);
        ASSERT_TRUE(again);
        EXPECT_EQ(loaded(*again).getEntries(), profile.getEntries());
    }
}

// The writable path lives in a singleton that outlasts the test, so TearDown clears it; otherwise
// later tests would look in a scratch directory that is no longer theirs.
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
    // Save must put exactly the encoder's bytes on disk, with nothing added around them.
    EXPECT_EQ(readFile(dir.file("profile.dat")), *encodeProfile(profile));

    PlayerProfile again;
    again.Load("profile.dat");
    EXPECT_EQ(again.getCoins(), 999750);
    EXPECT_EQ(again.getEntries(), profile.getEntries());
}

// A directory under the file's name exists but can't be read as a file, which is a different path
// through the loader from a missing file. The outcome for the player is the same: level 1 and the
// starting coins.
TEST_F(ProfileSaveTest, AnUnreadableFileStartsANewPlayer) {
    std::filesystem::create_directory(dir.file("profile.dat"));
    PlayerProfile profile;
    profile.Load("profile.dat");
    EXPECT_EQ(profile.getCoins(), 1000000);
    EXPECT_EQ(profile.getLevel(), 1);
}

TEST_F(ProfileSaveTest, AFailedSaveLeavesThePreviousFileWhole) {
    testsupport::SeededRandom seeded(6);
    PlayerProfile profile = soundProfile(42);
    ASSERT_TRUE(saveProfileTo(profile, dir.file("profile.dat")));
    const std::vector<uint8_t> before = readFile(dir.file("profile.dat"));

    // An entry the format cannot hold is refused before anything is written.
    PlayerProfile tooLong = soundProfile(1);
    // 70000 bytes can't be expressed in the 16-bit length, whose top is 65535.
    tooLong.setStringValue("Note", std::string(70000, 'n'));
    testsupport::LogCapture log;
    EXPECT_FALSE(saveProfileTo(tooLong, dir.file("profile.dat")));
    EXPECT_EQ(readFile(dir.file("profile.dat")), before);

    // A disk that fills up in the middle of the write: a file size limit of 64 bytes, which
    // the kernel enforces with SIGXFSZ. The save must fail, not end the process; a child
    // takes the limit so the test itself keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit code: 0 when the save failed as it should, 1 when it
        // claimed success, 3 when the limit could not be set. It leaves with _exit so that it
        // doesn't run the parent's exit handlers or go on into the rest of the test.
        PlayerProfile big = soundProfile(7);
        big.setStringValue("Note", std::string(4000, 'n'));
        struct rlimit tiny {};
        getrlimit(RLIMIT_FSIZE, &tiny);
        // Lowers the soft limit and keeps the hard limit that getrlimit returned. The 4000-byte
        // note makes sure the file is well past 64 bytes.
        tiny.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &tiny) != 0) _exit(3);
        _exit(saveProfileTo(big, dir.file("profile.dat")) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A process killed by SIGXFSZ has not exited normally, so this separates a crash from a save
    // that merely returned the wrong answer.
    ASSERT_TRUE(WIFEXITED(status)) << "the save killed the process with signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(readFile(dir.file("profile.dat")), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // No temporary left behind; the sound file before the save became the backup.
    EXPECT_EQ(names, (std::vector<std::string>{"profile.dat", "profile.dat.bak"}));

    PlayerProfile reloaded;
    reloaded.Load("profile.dat");
    EXPECT_EQ(reloaded.getCoins(), 42);
}

}  // namespace
