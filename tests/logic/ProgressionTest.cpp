/*
 * Checks how a profile turns coins and experience into levels, bonuses, a leaderboard score and
 * reports to the host. In the fixture the profile is a separate object that reports to the app
 * manager of a GameContext; that context owns a RecordingHost, whose recorded calls are what the
 * tests compare. SetUp makes this context the current one and TearDown puts the previous one back.
 * The last test uses a context's own profile instead, where reports wait until Save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "BuildSettings.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/GameConstants.h"
#include "TestSupport.h"
#include "engine/files/FileUtils.h"
#include "hostsupport/RecordingHost.h"

namespace {

// The log text that goes with a score report; tests count it to see how many reports were made.
constexpr const char* SEND_SCORE = "hackyhack: sendScore()";

// The profile reports straight to a context's app manager, over a recording host.
class ProgressionTest : public ::testing::Test {
  protected:
    // The defaults are set before the observer is attached, so the recording starts empty.
    // makeCurrent returns the context it replaces, which has to be kept for TearDown.
    void SetUp() override {
        testsupport::SeededRandom seeded(1);
        profile.setDefaults();
        profile.setProgressObserver(&game.appManager());
        previous = GameContext::makeCurrent(&game);
    }
    void TearDown() override { GameContext::makeCurrent(previous); }

    int scoresSent() const { return host->count(HostCall::UpdateTopScoreLeaderboard); }
    std::vector<HostCallRecord> achievements() const {
        return host->callsOf(HostCall::SubmitAchievement);
    }

    PlayerProfile profile;
    RecordingHost* host = new RecordingHost;  // owned by the context
    // Must stay below host: members are initialised in the order they are declared, and the
    // context takes over the pointer created just before it. The plain pointer is for looking at
    // the recorded calls and must not be deleted.
    GameContext game{std::unique_ptr<HostServices>(host)};
    GameContext* previous = nullptr;
};

// The table follows 125 * level * (level - 1) / 2. For level 11 that is 125 * 11 * 10 / 2 = 6875,
// and levels 0 and 1 both need nothing.
TEST_F(ProgressionTest, LevelFormulaFollowsTheTable) {
    struct Case {
        unsigned level;
        unsigned experience;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 125}, Case{3, 375}, Case{11, 6875},
                         Case{71, 310625}, Case{1311, 125u * 1311 * 1310 / 2}})
        EXPECT_EQ(profile.experinceForLevel(c.level), c.experience) << c.level;
}

// Past level 1311 the square of the 32-bit formula overflowed: level 2^31 needed 0 and every
// deal levelled up. In 64 bits the table goes on, and stops at the largest 32-bit total.
TEST_F(ProgressionTest, LevelFormulaGoesOnIn64BitsAndStopsAtTheLargestTotal) {
    struct Case {
        unsigned level;
        unsigned experience;
    };
    // Level 8290 needs 4294738125, just under the 32-bit maximum of 4294967295. Level 8291 would
    // need 4295774375, so from there on the result stays at UINT_MAX.
    for (const Case c : {Case{1311, 107338125u}, Case{1312, 107502000u}, Case{8290, 4294738125u},
                         Case{8291, UINT_MAX}, Case{2147483647u, UINT_MAX},
                         Case{2147483648u, UINT_MAX}, Case{4294967295u, UINT_MAX}})
        EXPECT_EQ(profile.experinceForLevel(c.level), c.experience) << c.level;
}

TEST_F(ProgressionTest, AtTheLastLevelsExperienceNeitherWrapsNorLevelsUpForNothing) {
    struct Case {
        uint32_t level;
        uint32_t experience;
        int gained;
        bool levelsUp;
        uint32_t levelAfter;
    };
    // From 4294967290 a gain of 6 would wrap to 0. The total must stop at UINT_MAX instead, which
    // equals the target of these high levels and so counts as reached. The last three rows sit on
    // the highest level, where no amount may raise it.
    for (const Case c : {Case{2147483647u, 0, 303, false, 2147483647u},
                         Case{2147483647u, 4294967290u, 6, true, 2147483648u},
                         Case{4294967294u, 4294967290u, 6, true, 4294967295u},
                         Case{4294967295u, 4294967290u, 6, false, 4294967295u},
                         Case{4294967295u, 4294967295u, 303, false, 4294967295u},
                         Case{4294967295u, 0, 303, false, 4294967295u}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.experience));
        profile.setUIntValue("UserLevel", c.level);
        profile.setExperience(c.experience);
        // For the last level, level + 1 wraps to 0, and level 0 needs no experience. The stored
        // target is then met from the start, so the refusal to level up has to come from the level
        // itself.
        profile.setUIntValue("TargetExperience", profile.experinceForLevel(c.level + 1u));
        EXPECT_EQ(profile.isExperienceEnoughForLevelUp(c.gained), c.levelsUp);
        profile.addExperience(c.gained);
        EXPECT_EQ(static_cast<uint32_t>(profile.getLevel()), c.levelAfter);
        EXPECT_GE(profile.getExperience(), c.experience) << "the total wrapped";
    }
}

// The last level is final: a movement there brings its coins and experience, never a
// level-up nor its bonus, and the stored level keeps its signed text.
TEST_F(ProgressionTest, TheLastLevelIsFinalAndPaysNoBonus) {
    profile.setLevel(PlayerProfile::LAST_LEVEL);
    profile.setExperience(4294967290u);
    profile.setUIntValue("TargetExperience", profile.experinceForLevel(PlayerProfile::LAST_LEVEL));
    EXPECT_EQ(profile.getNextLevelBonus(), 0);
    const int64_t coins = profile.getCoins();
    // progressionFor works out the coins, bonus and level-up of a movement without changing the
    // profile; applyProgression then books that result. The coins are read beforehand so that the
    // sum shows no bonus slipped in.
    const RoundProgression moved = profile.progressionFor(2000, 303);
    EXPECT_FALSE(moved.levelUp);
    EXPECT_EQ(moved.bonus, 0);
    EXPECT_EQ(moved.coins, 2000);
    profile.applyProgression(moved);
    EXPECT_EQ(profile.getCoins(), coins + 2000);
    EXPECT_EQ(profile.getLevel(), PlayerProfile::LAST_LEVEL);
    EXPECT_EQ(profile.getStringValue("UserLevel", ""), "-1");
    profile.levelUp();
    EXPECT_EQ(profile.getLevel(), PlayerProfile::LAST_LEVEL) << "wrapped round";

    // One below it, the level-up reaches it with the bonus of the last level.
    profile.setLevel(PlayerProfile::LAST_LEVEL - 1);
    // The bonus is 10000 times the level about to be reached: 10000 * 4294967295.
    EXPECT_EQ(profile.getNextLevelBonus(), 42949672950000);
    profile.setLevel(2147483647u);
    // 2147483647 + 1 is the first level whose signed text is negative; read back, it must still be
    // the unsigned 2147483648.
    profile.levelUp();
    EXPECT_EQ(profile.getStringValue("UserLevel", ""), "-2147483648");
    EXPECT_EQ(profile.getLevel(), 2147483648u);
}

// The values fit 3 * (root + 1), where root is the whole part of the square root of coins / 100 +
// 1. For 5000 coins that is the root of 51, so 7, and 3 * 8 = 24. Steps therefore fall at 300 and
// 800, and a stake of 0 still earns 6. The sign is ignored, so -1000 counts as 1000; INT64_MIN is
// included because its positive value doesn't fit a signed 64-bit number.
TEST_F(ProgressionTest, ExperienceGrowsWithTheSquareRootOfTheStake) {
    struct Case {
        int64_t coins;
        int experience;
    };
    for (const Case c :
         {Case{0, 6}, Case{299, 6}, Case{300, 9}, Case{799, 9}, Case{800, 12}, Case{1499, 12},
          Case{5000, 24}, Case{10000, 33}, Case{100000, 96}, Case{1000000, 303}, Case{-1000, 12},
          Case{INT_MIN, 13905}, Case{INT64_MIN, 911100150}})
        EXPECT_EQ(profile.getExperienceForCoins(c.coins), c.experience) << c.coins;
}

// A new player is on level 1 with a target of 125. 119 + 6 reaches it exactly and counts; 119 + 5
// falls one short.
TEST_F(ProgressionTest, LevelUpTestLooksAtTheNextLevelsTarget) {
    EXPECT_FALSE(profile.isExperienceEnoughForLevelUp(6));
    profile.setExperience(119);
    EXPECT_TRUE(profile.isExperienceEnoughForLevelUp(6));
    EXPECT_FALSE(profile.isExperienceEnoughForLevelUp(5));
}

// Level 2 spans 125 to 375, so 200 points are (200 - 125) / (375 - 125) = 0.3 of the way.
TEST_F(ProgressionTest, AddingExperienceLevelsUpOnceAndMovesTheTargets) {
    profile.addExperience(200);
    EXPECT_EQ(profile.getLevel(), 2);
    EXPECT_EQ(profile.getExperience(), 200u);
    EXPECT_EQ(profile.getUIntValue("TargetExperience", 0), 375u);
    EXPECT_EQ(profile.getUIntValue("PreviousExperience", 0), 125u);
    EXPECT_FLOAT_EQ(profile.getLevelProgress(), 0.3f);
}

// 1000 points already cover level 4, which needs 750, yet a call moves up by a single level. The
// surplus isn't lost: the next call raises the level again, even when it adds 0.
TEST_F(ProgressionTest, AFarJumpTakesOneLevelPerCall) {
    profile.addExperience(1000);
    EXPECT_EQ(profile.getLevel(), 2);
    profile.addExperience(0);
    EXPECT_EQ(profile.getLevel(), 3);
    EXPECT_EQ(profile.getUIntValue("TargetExperience", 0), 750u);
    EXPECT_EQ(profile.getUIntValue("PreviousExperience", 0), 375u);
}

// Without a stored target the two methods differ: the question whether the experience is enough is
// answered no, while addExperience moves to level 2 and stores the target that was missing.
TEST_F(ProgressionTest, AMissingTargetLevelsUpAtOnce) {
    PlayerProfile bare;
    EXPECT_FALSE(bare.isExperienceEnoughForLevelUp(0));
    bare.addExperience(0);
    EXPECT_EQ(bare.getLevel(), 2);
    EXPECT_EQ(bare.getUIntValue("TargetExperience", 0), 375u);
}

TEST_F(ProgressionTest, LevelProgressCoversEmptyAndFullSpans) {
    EXPECT_FLOAT_EQ(profile.getLevelProgress(), 0.0f);
    profile.setExperience(125);
    EXPECT_FLOAT_EQ(profile.getLevelProgress(), 1.0f);
    profile.setExperience(100);
    // Previous and target are now both 125. Dividing by that span would be a division by zero, so
    // the progress has to be 0.
    profile.setUIntValue("PreviousExperience", 125);  // a span of zero
    EXPECT_FLOAT_EQ(profile.getLevelProgress(), 0.0f);
}

TEST_F(ProgressionTest, BonusesAndMultipliers) {
    EXPECT_EQ(profile.getLevelUpBonus(), BONUS_LEVEL_UP);
    EXPECT_EQ(BONUS_LEVEL_UP, 10000);
    EXPECT_EQ(profile.getExperienceMultiplier(), 1);
    EXPECT_EQ(profile.getDailyBonusMultiplier(), 1);
}

// A loss must not even create the score entry, which is why the test reads it with a default
// instead of comparing it with 0.
TEST_F(ProgressionTest, SpendingNeitherScoresNorTalksToTheHost) {
    testsupport::LogCapture log;
    profile.addCoins(-500);
    EXPECT_EQ(profile.getCoins(), 999500);
    EXPECT_EQ(profile.getStringValue("LeaderboardScore", "absent"), "absent");
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(log.count(SEND_SCORE), 0);
}

// The tenth is taken from each gain by itself and rounded down: 5 and 5 score 0 + 0, not 1, and 19
// scores 1. A gain that scores nothing is still reported with the unchanged total.
TEST_F(ProgressionTest, EveryGainScoresATenthAndReportsTheScore) {
    testsupport::LogCapture log;
    profile.addCoins(5);
    profile.addCoins(5);
    EXPECT_EQ(profile.getLeaderboardScore(), 0);
    profile.addCoins(19);
    EXPECT_EQ(profile.getLeaderboardScore(), 1);
    EXPECT_EQ(profile.getCoins(), 1000029);
    const std::vector<HostCallRecord> expected = {
        {HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 0},
        {HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 0},
        {HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 1}};
    EXPECT_EQ(host->calls(), expected);
    // The line goes with every report.
    EXPECT_EQ(log.count(SEND_SCORE), 3);
}

// 999 coins score 99, and 10 more make 100. Adding 0 counts as a gain here: it scores nothing but
// sends the score and the achievement again.
TEST_F(ProgressionTest, FromOneHundredPointsEveryCallRepeatsOneAchievement) {
    profile.addCoins(999);
    EXPECT_TRUE(achievements().empty());
    profile.addCoins(10);  // 99 + 1 points
    EXPECT_EQ(profile.getLeaderboardScore(), 100);
    EXPECT_EQ(achievements().size(), 1u);
    profile.addCoins(0);
    EXPECT_EQ(scoresSent(), 3);
    EXPECT_EQ(achievements().size(), 2u);
    // 400 more points make 500, and the next gain adds 10,000. Each call submits just the highest
    // achievement reached, so passing several marks at once doesn't produce several reports.
    profile.addCoins(4000);    // 500 points
    profile.addCoins(100000);  // 10,500 points: still one report per call
    const std::vector<HostCallRecord> all = achievements();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text, ACHIEVEMENT_ID_100);
    EXPECT_EQ(all[1].text, ACHIEVEMENT_ID_100);
    EXPECT_EQ(all[2].text, ACHIEVEMENT_ID_500);
    EXPECT_EQ(all[3].text, ACHIEVEMENT_ID_1000);
}

TEST_F(ProgressionTest, HugeAmountsStopAtTheLimitsInsteadOfWrapping) {
    testsupport::LogCapture log;
    // Both values start so close to the maximum that 1000 coins, or the 100 points they score,
    // would overflow a signed 64-bit number.
    profile.setLongValue("UserCoins", INT64_MAX - 5);
    profile.setLongValue("LeaderboardScore", INT64_MAX - 1);
    profile.addCoins(1000);
    EXPECT_EQ(profile.getCoins(), INT64_MAX);
    EXPECT_EQ(profile.getLeaderboardScore(), INT64_MAX);
    // The games service takes 32 bits: the report stops at its top value.
    EXPECT_EQ(host->callsOf(HostCall::UpdateTopScoreLeaderboard).back().number, INT_MAX);
    profile.setLongValue("UserCoins", INT64_MIN + 5);
    profile.addCoins(-1000);
    EXPECT_EQ(profile.getCoins(), INT64_MIN);
}

// A context's own profile holds its reports until the save that keeps their coins, then sends
// each once, in order. Resetting its stored values keeps it wired; a copy reports nothing.
TEST(ProgressionReports, AContextsProfileReportsOnceItsSaveIsMade) {
    // The context is never made current here; the reports travel through the wiring between the
    // context and its own profile.
    testsupport::ScratchDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    RecordingHost* host = new RecordingHost;  // owned by the context
    GameContext game{std::unique_ptr<HostServices>(host)};
    PlayerProfile& profile = game.profile();
    profile.setDefaults();
    profile.addCoins(600);
    profile.addCoins(500);
    EXPECT_TRUE(host->calls().empty()) << "reported before the save";
    profile.Save("profile.dat");
    // 600 coins score 60, and 500 more bring 110. The achievement follows the second score because
    // that gain is the one that passed 100.
    const std::vector<HostCallRecord> expected = {
        {HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 60},
        {HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 110},
        {HostCall::SubmitAchievement, ACHIEVEMENT_ID_100, {}, 0}};
    EXPECT_EQ(host->calls(), expected);
    profile.Save("profile.dat");
    EXPECT_EQ(host->calls(), expected) << "a second save sent them again";

    // The copy takes the stored values but not the link to the context, so neither its gain nor
    // its save may add a host call.
    PlayerProfile copy = profile;
    copy.addCoins(1000);
    copy.Save("copy.dat");
    EXPECT_EQ(host->calls(), expected) << "a copy reported through the context";

    // Assigning an empty profile clears the score as well, so 10 coins are reported as 1 and not
    // as 111.
    profile = PlayerProfile();
    profile.addCoins(10);
    profile.Save("profile.dat");
    ASSERT_EQ(host->calls().size(), expected.size() + 1) << "the reset profile fell silent";
    EXPECT_EQ(host->calls().back(),
              (HostCallRecord{HostCall::UpdateTopScoreLeaderboard, LEADERBOARD_ID, {}, 1}));
    // There is no fixture to do this, so the shared writable path is cleared by hand.
    engine::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
