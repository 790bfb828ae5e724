// Stakes and levels at the edges of 32 bits, as only a tall stack or a damaged profile
// reaches them: the deal charges exactly, a level-up bonus never turns negative, and what
// the deal charged is in the file at once.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "TableFixture.h"
#include "engine/files/DataFiles.h"

namespace {

using Table = BaccaratGameScene;

// Player 9 (9H, KD) against Banker 5 (2C, 3S): a natural, Player wins, Tie loses.
const std::vector<CardObject> PLAYER_NATURAL = {card("9H"), card("2C"), card("KD"), card("3S")};

int64_t savedCoins(GameHarness& game) {
    const engine::DataFileRead read =
        engine::readDataFile(game.profilePath(), MAX_PROFILE_FILE_BYTES);
    PlayerProfile saved;
    if (!loadProfileFromBytes(saved, read.data.data(), read.data.size()).fromFile) return -1;
    return saved.getCoins();
}

TEST(OverflowTest, AStackPast2To31CoinsIsChargedExactly) {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& p) {
        p.setDefaults();
        p.setLongValue("UserCoins", 3000000000);
    };
    TableFixture t(options);
    t.stackShoe(PLAYER_NATURAL);
    t.dropChip(0, t.areaCentre(Table::BET_TIE));
    CoinToken* stack = t.table().getBets().at(Table::BET_TIE).token;
    ASSERT_NE(stack, nullptr);
    // And 2,148 chips of 1,000,000 on top: 2,148,000,000 coins more, past the 32-bit range.
    const int64_t chip = stack->getTotalValue();
    for (int i = 0; i < 2148; ++i) stack->addToken(1000000, CoinToken::TOKEN_SKIN_3, nullptr);
    const int64_t staked = chip + 2148000000LL;
    ASSERT_EQ(stack->getTotalValue(), staked);

    const int64_t before = t.profile().getCoins();
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    ASSERT_TRUE(t.finishSettlement());
    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& round = t.rounds().back();
    EXPECT_EQ(round.stakes[Table::BET_TIE], staked);
    EXPECT_EQ(round.balanceBefore, before);
    EXPECT_GE(round.dealBonus, 0);
    EXPECT_EQ(round.credit, 30000) << "the lost Tie pays nothing but the level-up bonus";
    EXPECT_EQ(t.profile().getCoins(), before - staked + round.dealBonus + round.credit);
    EXPECT_EQ(savedCoins(t.game()), t.profile().getCoins());
    EXPECT_EQ(t.table().getLastBets().at(Table::BET_TIE), staked);
}

// Levels are unsigned: with the experience at its top, the deal and the settlement each level
// up once, past 2^31 without turning negative; the last level is final, with no level-up and
// no bonus however much experience the round brings.
TEST(OverflowTest, AProfileAtTheLastLevelsDealsWithoutANegativeBonus) {
    struct Case {
        uint32_t level;
        uint32_t experience;
        int64_t dealBonus;
        uint32_t levelAfter;
    };
    for (const Case c : {Case{2147483647u, 0, 0, 2147483647u},
                         Case{2147483647u, 4294967290u, 21474836480000, 2147483649u},
                         Case{2147483648u, 4294967290u, 21474836490000, 2147483650u},
                         Case{4294967294u, 4294967290u, 42949672950000, 4294967295u},
                         Case{4294967295u, 4294967290u, 0, 4294967295u}}) {
        SCOPED_TRACE(c.level);
        TableFixture::Options options;
        options.storedProfile = [c](PlayerProfile& p) {
            p.setDefaults();
            p.setUIntValue("UserLevel", c.level);
            p.setExperience(c.experience);
            p.setUIntValue("TargetExperience", p.experinceForLevel(c.level + 1u));
        };
        TableFixture t(options);
        t.stackShoe(PLAYER_NATURAL);
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        const int64_t before = t.profile().getCoins();
        t.press("deal");
        ASSERT_TRUE(t.table().isRoundInProgress());
        EXPECT_EQ(t.profile().getCoins(), before - 1000 + c.dealBonus);
        EXPECT_EQ(savedCoins(t.game()), t.profile().getCoins()) << "the deal was not saved";
        ASSERT_TRUE(t.finishSettlement());
        ASSERT_EQ(t.rounds().size(), 1u);
        EXPECT_EQ(t.rounds().back().dealBonus, c.dealBonus);
        EXPECT_GE(t.rounds().back().credit, 2000) << "won 1:1, plus any bonus";
        EXPECT_EQ(savedCoins(t.game()), t.profile().getCoins()) << "the settlement was not saved";
        EXPECT_EQ(t.profile().getLevel(), c.levelAfter);
        const std::string line = RoundLedger::formatLine(t.rounds().back());
        EXPECT_NE(line.find(" level=" + std::to_string(c.levelAfter) + " "), std::string::npos)
            << line;
        // The stored text keeps the signed form, and the next start reads the same level.
        const engine::DataFileRead read =
            engine::readDataFile(t.game().profilePath(), MAX_PROFILE_FILE_BYTES);
        PlayerProfile saved;
        ASSERT_TRUE(loadProfileFromBytes(saved, read.data.data(), read.data.size()).fromFile);
        EXPECT_EQ(saved.getLevel(), c.levelAfter);
        EXPECT_EQ(saved.getStringValue("UserLevel", ""),
                  std::to_string(static_cast<int32_t>(c.levelAfter)));
    }
}

}  // namespace
