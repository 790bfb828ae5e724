/*
 * Checks the player's profile as a store of texts by key, with typed getters and setters on top.
 * Numbers are kept as decimal text, so the tests write through one type and read through another
 * to fix the exact text and what odd text turns into. Named accessors such as getCoins are held to
 * the same keys. Most tests build a profile of their own; only the last one touches the shared
 * instance.
 */
#include "Logic/Profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// Keeps the order of getEntries. The expected list is alphabetical, so the comparison also relies
// on the entries being walked in key order.
std::vector<std::string> keysOf(const PlayerProfile& profile) {
    std::vector<std::string> keys;
    for (const auto& entry : profile.getEntries()) keys.push_back(entry.first);
    return keys;
}

TEST(PlayerProfileTest, NewPlayerGetsExactlyTheEightDefaultKeys) {
    testsupport::SeededRandom seeded(7);
    PlayerProfile profile;
    profile.setDefaults();
    const std::vector<std::string> expected = {
        "MaxWin",    "PreviousExperience", "SlotsJackpot", "TargetExperience",
        "UserCoins", "UserExperience",     "UserLevel",    "WonCounter"};
    // Compares the whole list, so a ninth default key fails the test just as a missing one does.
    EXPECT_EQ(keysOf(profile), expected);
    EXPECT_EQ(profile.getLevel(), 1);
    EXPECT_EQ(profile.getCoins(), 1000000);
    EXPECT_EQ(profile.getExperience(), 0u);
    EXPECT_EQ(profile.getUIntValue("TargetExperience", 0), 125u);
    EXPECT_EQ(profile.getStringValue("MaxWin", "?"), "0");
    const uint32_t jackpot = profile.getUIntValue("SlotsJackpot", 0);
    // The starting jackpot is drawn at random, so its range is checked: 800000 up to, but not
    // including, 1300000.
    EXPECT_GE(jackpot, 800000u);
    EXPECT_LT(jackpot, 1300000u);
}

TEST(PlayerProfileTest, DefaultsKeepOtherKeys) {
    PlayerProfile profile;
    profile.setUIntValue("SettingsMusic", 0);
    // An entry that is one of the defaults is overwritten, 5 becoming 1000000, while the music
    // setting is left alone.
    profile.setLongValue("UserCoins", 5);
    profile.setDefaults();
    EXPECT_EQ(profile.getUIntValue("SettingsMusic", 1), 0u);
    EXPECT_EQ(profile.getCoins(), 1000000);
}

TEST(PlayerProfileTest, TypedGettersReadTextLikeAtoi) {
    struct Case {
        const char* stored;
        uint32_t asUnsigned;
        int64_t asLong;
    };
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is not a digit. The unsigned getter limits the number to between -2147483648 and 4294967295
    // and then wraps a negative one, so -1 gives 4294967295. The long getter stops at the limits
    // of 64 bits.
    const Case cases[] = {
        {"", 1, 1},  // empty text is the same as a missing key
        {"abc", 0, 0},
        {" 7x", 7, 7},
        {"\t+12", 12, 12},
        {"-1", 4294967295u, -1},
        {"3000000000", 3000000000u, 3000000000},
        {"99999999999", 4294967295u, 99999999999},
        {"-99999999999999999999999", 2147483648u, INT64_MIN},
        {"99999999999999999999999", 4294967295u, INT64_MAX},
    };
    for (const Case& c : cases) {
        PlayerProfile profile;
        profile.setStringValue("UserLevel", c.stored);
        EXPECT_EQ(profile.getUIntValue("UserLevel", 1), c.asUnsigned) << '"' << c.stored << '"';
        EXPECT_EQ(profile.getLongValue("UserLevel", 1), c.asLong) << '"' << c.stored << '"';
    }
    PlayerProfile empty;
    EXPECT_EQ(empty.getUIntValue("Missing", 9), 9u);
    EXPECT_EQ(empty.getLongValue("Missing", -9), -9);
    EXPECT_EQ(empty.getStringValue("Missing", "none"), "none");
}

TEST(PlayerProfileTest, SettersWriteTheSameDecimalTextOnEveryTarget) {
    PlayerProfile profile;
    // Unsigned values are written as signed 32-bit text: 4294967295 becomes "-1", and the getter
    // wraps it back. Writing "4294967295" instead would read back the same but change the saved
    // text.
    profile.setUIntValue("WonCounter", 4294967295u);
    EXPECT_EQ(profile.getStringValue("WonCounter", ""), "-1");
    EXPECT_EQ(profile.getUIntValue("WonCounter", 0), 4294967295u);
    profile.setUIntValue("WonCounter", 2147483648u);
    EXPECT_EQ(profile.getStringValue("WonCounter", ""), "-2147483648");
    EXPECT_EQ(profile.getUIntValue("WonCounter", 0), 2147483648u);
    profile.setLongValue("UserCoins", 9000000000000000000);
    EXPECT_EQ(profile.getStringValue("UserCoins", ""), "9000000000000000000");
    profile.setLongValue("UserCoins", INT64_MIN);
    EXPECT_EQ(profile.getStringValue("UserCoins", ""), "-9223372036854775808");
    EXPECT_EQ(profile.getCoins(), INT64_MIN);
}

TEST(PlayerProfileTest, NamedAccessorsUseTheirKeysAndDefaults) {
    PlayerProfile profile;
    EXPECT_EQ(profile.getLevel(), 1);
    EXPECT_EQ(profile.getCoins(), 0);  // a store without coins is not a new player
    EXPECT_EQ(profile.getLeaderboardScore(), 0);
    profile.setLevel(12);
    profile.setExperience(4000000000u);
    EXPECT_EQ(profile.getStringValue("UserLevel", ""), "12");
    EXPECT_EQ(profile.getExperience(), 4000000000u);
}

TEST(PlayerProfileTest, RateFlagsMapGameIndexesToTheirKeys) {
    const char* keys[] = {"SpinSlots", "SpinRoulette", "SpinBlackjack", "SpinBaccarat",
                          "SpinCasinoWar"};
    for (int game = 0; game < 5; ++game) {
        // A new profile for each index, so a flag stored under another game's key cannot pass for
        // this one.
        PlayerProfile profile;
        EXPECT_EQ(profile.getShowRateWhenSpinning(game), 0);
        profile.setShowRateWhenSpinning(game, 1);
        EXPECT_EQ(profile.getStringValue(keys[game], ""), "1");
        EXPECT_EQ(profile.getShowRateWhenSpinning(game), 1);
    }
    PlayerProfile profile;
    // The indexes just outside 0 to 4: setting does nothing and reading gives 0. The empty store
    // below shows that no stray key was written.
    for (int game : {-1, 5}) {
        profile.setShowRateWhenSpinning(game, 1);
        EXPECT_EQ(profile.getShowRateWhenSpinning(game), 0);
    }
    EXPECT_TRUE(profile.getEntries().empty());
}

TEST(PlayerProfileTest, GetInstanceIsOneProcessWideProfile) {
    EXPECT_EQ(PlayerProfile::getInstance(), PlayerProfile::getInstance());
    EXPECT_EQ(PlayerProfile::getInstance()->getVersion(), 2);
}

}  // namespace
