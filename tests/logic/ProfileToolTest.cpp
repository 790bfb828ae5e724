// Runs the baccarat-profile tool as a real process, as a maintainer would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/RC4.h"
#include "TestSupport.h"
#include "ToolProcess.h"

namespace {

#ifdef BACCARAT_PROFILE_TOOL

using testsupport::ToolRun;

// Built only when BACCARAT_PROFILE_TOOL is defined, as it holds the path of the program to start.
// Each run is a separate process, so the file in the scratch directory is the one thing carried
// from one command to the next.
class ProfileToolTest : public ::testing::Test {
  protected:
    ToolRun run(const std::vector<std::string>& args) {
        return testsupport::runTool(BACCARAT_PROFILE_TOOL, args);
    }

    testsupport::ScratchDir dir;
};

// Checks the tool against the game's own loader: the expected dump is built from the entries that
// loadProfileFrom reads, in key order after the version line. 5000000000 is past 32 bits and so
// shows that coins are handled as a 64-bit number.
TEST_F(ProfileToolTest, NewSetAndDumpRoundTrip) {
    const std::string file = dir.file("profile.dat");
    ToolRun made = run({"--seed", "5", "new", file});
    ASSERT_EQ(made.status, 0) << made.err;

    EXPECT_EQ(run({"set", file, "UserCoins", "5000000000"}).status, 0);
    EXPECT_EQ(run({"set", file, "UserLevel", "4294967295"}).status, 0);
    EXPECT_EQ(run({"set", file, "Nickname_2", "Ace of clubs"}).status, 0);

    ToolRun dumped = run({"dump", file});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    PlayerProfile expected;
    ASSERT_TRUE(loadProfileFrom(expected, file).fromFile);
    std::string lines = "version=2\n";
    for (const auto& [key, value] : expected.getEntries()) lines += key + "=" + value + "\n";
    EXPECT_EQ(dumped.out, lines);
    EXPECT_NE(dumped.out.find("UserCoins=5000000000\n"), std::string::npos);
    // The level is an unsigned 32-bit number but its text is the signed one, so 4294967295 is
    // shown as -1.
    EXPECT_NE(dumped.out.find("UserLevel=-1\n"), std::string::npos);
    EXPECT_NE(dumped.out.find("Nickname_2=Ace of clubs\n"), std::string::npos);

    // The file the tool wrote carries its checksum; dump never shows it.
    EXPECT_EQ(dumped.out.find("Crc32"), std::string::npos);
    const std::vector<uint8_t> written = testsupport::readFile(file);
    const DecodedProfile decoded = decodeProfile(written.data(), written.size());
    EXPECT_TRUE(decoded.ok()) << decoded.damage;
    std::vector<uint8_t> plain = written;
    // The decoded entries leave the checksum out, so the raw bytes have to be deciphered to see
    // that it was written.
    RC4(PROFILE_CIPHER_KEY).Decode(plain.data() + 1, static_cast<int>(plain.size() - 1));
    EXPECT_NE(std::string(plain.begin(), plain.end()).find("Crc32"), std::string::npos);

    ToolRun got = run({"get", file, "UserCoins"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "5000000000\n");
    EXPECT_EQ(expected.getCoins(), 5000000000);
}

// Two processes with the same seed must agree byte for byte, so nothing in a new player may depend
// on the time or the process.
TEST_F(ProfileToolTest, TheSameSeedWritesTheSameNewPlayer) {
    ASSERT_EQ(run({"--seed", "9", "new", dir.file("a.dat")}).status, 0);
    ASSERT_EQ(run({"--seed", "9", "new", dir.file("b.dat")}).status, 0);
    EXPECT_EQ(testsupport::readFile(dir.file("a.dat")), testsupport::readFile(dir.file("b.dat")));
}

TEST_F(ProfileToolTest, BadInputIsRefusedWithAMessageAndStatusOne) {
    const std::string file = dir.file("profile.dat");
    ASSERT_EQ(run({"new", file}).status, 0);
    const std::vector<uint8_t> before = testsupport::readFile(file);
    testsupport::writeFile(dir.file("old.dat"), {0x01, 0x00});

    // The message need only be part of what the tool writes to its error output, so the wording
    // around it may change.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 4294967296 is 2^32, one more than a level can hold, and the twenty nines are more than a
    // signed 64-bit number can hold. A leading blank, trailing letters and an empty text are
    // refused rather than read as the number they might contain.
    const Case cases[] = {
        {{"dump", dir.file("missing.dat")}, "no such file"},
        {{"dump", dir.file("old.dat")}, "not a profile the game can read (version byte 1"},
        {{"get", file, "Nope"}, "no entry Nope"},
        {{"get", file, "bad key"}, "bad key 'bad key'"},
        {{"set", file, "User-Coins", "5"}, "bad key 'User-Coins'"},
        {{"set", file, "UserCoins", "12abc"}, "bad value '12abc' for UserCoins"},
        {{"set", file, "UserCoins", "99999999999999999999"}, "bad value"},
        {{"set", file, "UserLevel", "4294967296"}, "bad value '4294967296' for UserLevel"},
        {{"set", file, "UserLevel", " 7"}, "bad value"},
        {{"set", file, "UserLevel", ""}, "bad value"},
        // A stored choice without a settings row is a switch to the tool as to the game.
        {{"set", file, "TableNoCommission", "yes"}, "bad value 'yes' for TableNoCommission"},
        {{"set", file, "Crc32", "5"}, "Crc32 is written by every save itself"},
        {{"dump", dir.path()}, "cannot read the file: it is a folder"},
        {{"new", file}, "exists already"},
        {{"--seed", "x", "new", dir.file("n.dat")}, "bad seed 'x'"},
        {{"frobnicate", file}, "usage: baccarat-profile"},
        {{}, "usage: baccarat-profile"},
    };
    // A refused command prints nothing on standard output, so a script that reads it can't mistake
    // an error for a value.
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // One comparison after the whole table is enough: if any refused set or new had touched the
    // file, its bytes would differ here.
    EXPECT_EQ(testsupport::readFile(file), before);
}

#endif  // BACCARAT_PROFILE_TOOL

}  // namespace
