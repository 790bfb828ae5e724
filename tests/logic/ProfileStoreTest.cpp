// The profile file as the game keeps it on disk: damaged files moved aside, unreadable ones
// left alone and never saved over, the backup of the last sound file, and symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Profile/RC4.h"
#include "TestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// The fixed seed makes two calls with the same coins encode to the same bytes. Tests rely on that
// when they compare a file on disk with fileOf(playerWith(n)) built a second time. The coins are
// set after setDefaults so that the defaults don't replace them.
PlayerProfile playerWith(int64_t coins) {
    testsupport::SeededRandom seeded(3);
    PlayerProfile profile;
    profile.setDefaults();
    profile.setLongValue("UserCoins", coins);
    profile.setUIntValue("SettingsMusic", 0);
    return profile;
}

// Takes the encoder's result without checking it, so it is meant for profiles that fit the format;
// one with an over-long text has no bytes to return.
std::vector<uint8_t> fileOf(const PlayerProfile& profile) {
    return *encodeProfile(profile);
}

// Takes the bytes by value, so the caller's sound file stays intact for the next case. On a
// ciphered byte the same bit flips in the plaintext; byte 0, the version, is changed directly.
std::vector<uint8_t> flipBit(std::vector<uint8_t> bytes, std::size_t at, uint8_t bit) {
    bytes[at] ^= bit;
    return bytes;
}

// Counts lines, not occurrences: a line that holds the text twice adds 1.
int linesWith(const testsupport::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Where a text lies in the deciphered file.
std::size_t offsetOf(const std::vector<uint8_t>& file, const std::string& text) {
    // Deciphers a copy. The offset found also holds in the ciphered file, because RC4 keeps every
    // byte in its place. A text that isn't there gives npos, which callers must rule out before
    // using it as an index.
    std::vector<uint8_t> plain = file;
    RC4(PROFILE_CIPHER_KEY).Decode(plain.data() + 1, static_cast<int>(plain.size() - 1));
    return std::string(plain.begin(), plain.end()).find(text);
}

// Load and Save find their file through the writable path, while file() gives the full path of the
// same file for direct reads and writes. Both must name the same directory, hence the scratch
// directory in SetUp.
class ProfileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(dir.path()); }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(""); }

    std::string file(const std::string& name = "profile.dat") const { return dir.file(name); }

    testsupport::ScratchDir dir;
};

// Runs each kind of damage twice, without and with a backup. Either way the damaged bytes must
// survive unchanged under another name, and exactly one log line must say where they went and what
// was loaded in their place.
TEST_F(ProfileStoreTest, DamagedFilesAreKeptAsideAndTheBackupOrANewPlayerLoads) {
    const std::vector<uint8_t> sound = fileOf(playerWith(777777));
    // The file must be longer than 120 bytes, or the case that cuts it there would cut nothing.
    ASSERT_GT(sound.size(), 120u);
    const std::vector<uint8_t> backup = fileOf(playerWith(555555));
    std::vector<uint8_t> wrongChecksum = sound;
    const std::size_t digits = offsetOf(sound, "777777");
    ASSERT_NE(digits, std::string::npos);
    PlayerProfile noCoins = playerWith(1);
    std::vector<uint8_t> withoutCoins;
    {
        PlayerProfile copy;
        // Copies the entries as text, leaving out the coins. Encoding the copy gives it a matching
        // checksum, so the missing entry is the one thing wrong with this file.
        for (const auto& [key, value] : noCoins.getEntries())
            if (key != "UserCoins") copy.setStringValue(key, value);
        withoutCoins = fileOf(copy);
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Byte 5 is the low byte of the first key's length, right after the version and the four count
    // bytes. At digits + 2 the third 7 becomes a 6, so 777777 reads as 776777: a valid number that
    // the checksum has to reject. Version 0 comes from 2 ^ 0x02.
    const Case cases[] = {
        {"cut to 1 byte", {sound.begin(), sound.begin() + 1}},
        {"cut to 120 bytes", {sound.begin(), sound.begin() + 120}},
        {"a flipped bit in a length", flipBit(sound, 5, 0x10)},
        {"a flipped bit in the digits", flipBit(sound, digits + 2, 0x01)},
        {"version 0", flipBit(sound, 0, 0x02)},
        {"no coins", withoutCoins},
        {"a wrong Crc32", flipBit(sound, offsetOf(sound, "Crc32") + 6, 0x01)},
        {"bytes left over",
         [&sound] {
             // The count in the header stays as it was, so the added byte belongs to no entry.
             std::vector<uint8_t> longer = sound;
             longer.push_back(0x42);
             return longer;
         }()},
    };
    for (bool withBackup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with a backup" : ", no backup"));
            // Starts each case in an empty directory. A profile.dat.damaged left from the case
            // before would push the next one to a numbered name and fail the check on the plain
            // name.
            for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
            writeFile(file(), c.bytes);
            if (withBackup) writeFile(file("profile.dat.bak"), backup);
            testsupport::LogCapture log;
            PlayerProfile profile;
            profile.Load("profile.dat");

            EXPECT_EQ(profile.getCoins(), withBackup ? 555555 : 1000000);
            // The damaged file is moved, not copied: its old place stays empty until the next
            // save.
            EXPECT_FALSE(fs::exists(file()));
            EXPECT_EQ(readFile(file("profile.dat.damaged")), c.bytes) << "not kept as it was";
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("kept as profile.dat.damaged"), std::string::npos)
                << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(withBackup ? "loaded the backup" : "new player"),
                      std::string::npos)
                << log.lines()[0];

            // The game keeps saving, and what it saves is what it holds.
            profile.addCoins(1);
            profile.Save("profile.dat");
            PlayerProfile again;
            again.Load("profile.dat");
            EXPECT_EQ(again.getCoins(), profile.getCoins());
        }
    }
}

// With .damaged and .damaged.1 both taken, the new file has to go to .damaged.2. Files set aside
// earlier must not be overwritten, as they may be the one remaining copy of a player's progress.
TEST_F(ProfileStoreTest, ASecondDamagedFileIsNumberedBesideTheFirst) {
    writeFile(file("profile.dat.damaged"), {1, 2, 3});
    writeFile(file("profile.dat.damaged.1"), {4});
    writeFile(file(), {0x02, 0x00});
    testsupport::LogCapture log;
    PlayerProfile profile;
    profile.Load("profile.dat");
    EXPECT_EQ(readFile(file("profile.dat.damaged")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(readFile(file("profile.dat.damaged.2")), (std::vector<uint8_t>{0x02, 0x00}));
}

// Something that is there but cannot be read is left where it is, the backup (or a new
// player) is played, and no save goes over it all session; the player is told once.
TEST_F(ProfileStoreTest, AFolderInThePlaceOfTheFileIsLeftAloneAndNeverSavedOver) {
    fs::create_directory(file());
    writeFile(file() + "/inside", {9});
    writeFile(file("profile.dat.bak"), fileOf(playerWith(4242)));
    testsupport::LogCapture log;
    // Uses the process-wide profile, which other tests in this process can reach too. It is
    // emptied here and again at the end so that nothing carries over in either direction.
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile = PlayerProfile();
    profile.Load("profile.dat");
    EXPECT_EQ(profile.getCoins(), 4242);
    EXPECT_EQ(linesWith(log, "left as it is and not saved over; loaded the backup"), 1);
    // takeNotice hands the message over and clears it, so the second call comes back empty.
    const auto notice = ProfileSession::takeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_FALSE(ProfileSession::takeNotice().has_value()) << "told twice";

    profile.addCoins(5);
    profile.Save("profile.dat");
    // The second save is there for the log check below: both are refused, but the refusal is
    // logged once.
    profile.Save("profile.dat");
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(readFile(file() + "/inside"), std::vector<uint8_t>{9});
    EXPECT_EQ(readFile(file("profile.dat.bak")), fileOf(playerWith(4242)));
    EXPECT_FALSE(fs::exists(file("profile.dat.damaged")));
    EXPECT_EQ(linesWith(log, "not saving over it"), 1);
    profile = PlayerProfile();
}

// Mode 000 means nothing to root, so the load runs in a child that has given root up.
TEST_F(ProfileStoreTest, AFileThePlayerMayNotReadIsNeverSavedOver) {
    // The original bytes are kept in memory because the file can't be compared until its mode is
    // restored.
    const std::vector<uint8_t> original = fileOf(playerWith(31337));
    writeFile(file(), original);
    ASSERT_EQ(chmod(file().c_str(), 0), 0);
    // The directory is opened to everyone so the child can still create and rename files in it
    // after giving up root. Without that, a save might fail for lack of rights on the directory,
    // and the test would pass without showing that the game holds back by itself.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is no longer root, setgid would be refused. When
        // the tests don't run as root, mode 000 already keeps the file closed and both calls are
        // skipped.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        PlayerProfile& profile = *PlayerProfile::getInstance();
        profile.Load("profile.dat");
        if (profile.getCoins() != 1000000) _exit(11);  // no backup: a new player
        if (!ProfileSession::takeNotice()) _exit(12);
        profile.addCoins(1);
        profile.Save("profile.dat");
        // The checks above use exit codes 10, 11 and 12 because a failed expectation in the child
        // would not reach the parent's test result.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent may be an ordinary user as well, so the file needs its read permission back
    // before it can be compared.
    ASSERT_EQ(chmod(file().c_str(), 0644), 0);
    EXPECT_EQ(readFile(file()), original) << "saved over the file it could not read";
    EXPECT_FALSE(fs::exists(file("profile.dat.damaged")));
}

// A failing run of saves is told once, in the player's words; a success after it is told
// once more, and a failure mended before anyone was told is never told.
TEST_F(ProfileStoreTest, SaveFailuresAreToldOnceInThePlayersWords) {
    PlayerProfile profile;
    profile.Load("profile.dat");  // a new run of the game
    // One save and what the player should hear right after it. No text means silence.
    struct Step {
        bool saved;
        int error;  // why it failed
        std::optional<std::string> told;
    };
    const std::string failed = ProfileSession::SAVE_FAILED_NOTICE;
    // The second and third failures stay silent even though EIO is a new reason: what counts is
    // the change from working to failing, not the error. EDQUOT and ENOSPC are put to the player
    // in the same words. Once a success has ended a run, the next failure is told again with its
    // own reason.
    const Step steps[] = {
        {true, 0, std::nullopt},
        {false, ENOSPC, failed + "the device's storage is full"},
        {false, ENOSPC, std::nullopt},
        {false, EIO, std::nullopt},
        {true, 0, ProfileSession::SAVED_AGAIN_NOTICE},
        {true, 0, std::nullopt},
        {false, EDQUOT, failed + "the device's storage is full"},
        {true, 0, ProfileSession::SAVED_AGAIN_NOTICE},
        {false, EROFS, failed + "the device's storage is read-only"},
        {false, EFBIG, std::nullopt},
        {true, 0, ProfileSession::SAVED_AGAIN_NOTICE},
        {false, EIO, failed + "input/output error"},
        {false, EACCES, std::nullopt},
        {true, 0, ProfileSession::SAVED_AGAIN_NOTICE},
    };
    int at = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(at++);
        // The notice is taken after every step, so a text left over from an earlier step would
        // show up here as a mismatch.
        ProfileSession::afterSave(step.saved, step.saved ? "" : saveFailureReason(step.error));
        EXPECT_EQ(ProfileSession::takeSaveNotice(), step.told);
    }
    // Failed and mended between two looks: nothing to tell.
    ProfileSession::afterSave(false, saveFailureReason(ENOSPC));
    ProfileSession::afterSave(true, "");
    EXPECT_EQ(ProfileSession::takeSaveNotice(), std::nullopt);
}

// The first save has nothing to keep, so no backup appears. The second moves the 100-coin file to
// .bak before the 200-coin one takes its place.
TEST_F(ProfileStoreTest, EachSaveKeepsThePreviousSoundFileAsTheBackup) {
    const PlayerProfile first = playerWith(100);
    const PlayerProfile second = playerWith(200);
    ASSERT_TRUE(saveProfileTo(first, file()));
    EXPECT_FALSE(fs::exists(file("profile.dat.bak")));
    ASSERT_TRUE(saveProfileTo(second, file()));
    EXPECT_EQ(readFile(file("profile.dat.bak")), fileOf(first));
    EXPECT_EQ(readFile(file()), fileOf(second));

    // A damaged file is not worth keeping: the backup stays the last sound one.
    writeFile(file(), {0x02, 0x01, 0x02});
    // The three stray bytes replaced the 200-coin file, so the last sound copy is the 100-coin
    // backup. Had the save backed up whatever it found, those bytes would have pushed it out.
    ASSERT_TRUE(saveProfileTo(first, file()));
    EXPECT_EQ(readFile(file("profile.dat.bak")), fileOf(first));
    EXPECT_EQ(readFile(file()), fileOf(first));
}

TEST_F(ProfileStoreTest, ALinkedProfileStaysALinkAndItsFilesLiveBesideTheTarget) {
    fs::create_directory(dir.file("real"));
    fs::create_directory(dir.file("game"));
    // A relative link target is resolved from the link's own directory, so this leads from game to
    // real/player.dat. The target doesn't exist yet; the first save has to create it through the
    // link rather than put a file in the link's place.
    fs::create_symlink("../real/player.dat", dir.file("game/profile.dat"));
    engine::FileUtils::getInstance()->setWritablePath(dir.file("game"));

    PlayerProfile profile = playerWith(10);
    profile.Save("profile.dat");
    profile.addCoins(10);
    profile.Save("profile.dat");
    EXPECT_TRUE(fs::is_symlink(dir.file("game/profile.dat")));
    EXPECT_EQ(readFile(dir.file("real/player.dat")), fileOf(profile));
    // The first save held 10 coins and the second 20, so the backup must be the 10-coin file,
    // named after the target and not after the link.
    EXPECT_EQ(readFile(dir.file("real/player.dat.bak")), fileOf(playerWith(10)));
    EXPECT_FALSE(fs::exists(dir.file("game/profile.dat.bak")));

    writeFile(dir.file("real/player.dat"), {0x02, 0x07});
    testsupport::LogCapture log;
    PlayerProfile loaded;
    loaded.Load("profile.dat");
    EXPECT_EQ(loaded.getCoins(), 10);  // the backup
    EXPECT_TRUE(fs::is_symlink(dir.file("game/profile.dat")));
    EXPECT_EQ(readFile(dir.file("real/player.dat.damaged")), (std::vector<uint8_t>{0x02, 0x07}));
    std::vector<std::string> inGame;
    for (const auto& entry : fs::directory_iterator(dir.file("game")))
        inGame.push_back(entry.path().filename().string());
    // The link is the sole entry in game: the backup and the damaged file went to real.
    EXPECT_EQ(inGame, std::vector<std::string>{"profile.dat"});
}

TEST_F(ProfileStoreTest, AFileOver16MiBIsDamagedAndAProfileThatLargeIsNotSaved) {
    std::vector<uint8_t> huge = fileOf(playerWith(1));
    // Pads a sound file with zeros to exactly one byte above the limit, the smallest size that
    // must be refused.
    huge.resize(MAX_PROFILE_FILE_BYTES + 1, 0);
    writeFile(file(), huge);
    testsupport::LogCapture log;
    PlayerProfile profile;
    profile.Load("profile.dat");
    EXPECT_EQ(profile.getCoins(), 1000000);
    EXPECT_TRUE(fs::exists(file("profile.dat.damaged")));
    EXPECT_EQ(linesWith(log, "larger than 16 MiB"), 1);

    PlayerProfile big = playerWith(2);
    // Each note fits the 16-bit length, but 300 of 60000 bytes make 18,000,000, above the
    // 16,777,216 of 16 MiB. So the total size is what refuses this save.
    for (int i = 0; i < 300; ++i)
        big.setStringValue("Note" + std::to_string(i), std::string(60000, 'x'));
    EXPECT_FALSE(saveProfileTo(big, file()));
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
