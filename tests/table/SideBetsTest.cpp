// The pair areas and the no-commission table as a player meets them: chips dropped and
// tapped onto the pairs, the stake total, rebet and clear over all five areas, and the
// NO COMMISSION toggle (and key N) between rounds only, kept for the next visit.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/UI/RatemeAlert.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;
using engine::KeyCode;

// Player 9H 9D (a natural 8 and a pair) against Banker 8S KC (8): a tie, the Player's pair
// wins.
const std::vector<CardObject> TIE_WITH_A_PLAYER_PAIR = {card("9H"), card("8S"), card("9D"),
                                                        card("KC")};

std::string labelText(TableFixture& t, const std::string& name) {
    auto* label = t.game().find<engine::Label>(name);
    return label ? label->getString() : "(none)";
}

TEST(SideBetsTest, ChipsDroppedAndTappedOntoThePairsCountLikeAnyStake) {
    struct Case {
        float x, y;
        int playerPair, bankerPair, player;
    };
    const Case drops[] = {
        {362, 240, 500, 0, 0},  {310, 175, 500, 0, 0},  // a corner is inside
        {415, 306, 500, 0, 0},  {416, 240, 0, 0, 0},    // the felt between the areas
        {1003, 240, 0, 500, 0}, {1056, 306, 0, 500, 0}, {419, 240, 0, 0, 500},
    };
    for (const Case& c : drops) {
        SCOPED_TRACE(::testing::Message() << "drop at " << c.x << ", " << c.y);
        TableFixture t;
        t.dropChip(0, {c.x, c.y});
        EXPECT_EQ(t.stakeOn(Table::BET_PLAYER_PAIR), c.playerPair);
        EXPECT_EQ(t.stakeOn(Table::BET_BANKER_PAIR), c.bankerPair);
        EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), c.player);
    }

    TableFixture t;
    t.stackShoe(TIE_WITH_A_PLAYER_PAIR);
    // With the lowest tray chip selected, a tap on the felt places it.
    t.game().tap(GameHarness::centreOf(t.table().getTokens().at(0)));
    t.game().tap(t.areaCentre(Table::BET_BANKER_PAIR));
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER_PAIR));
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.game().advance(0.6f);
    EXPECT_EQ(t.stakeOn(Table::BET_BANKER_PAIR), 500);
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER_PAIR), 1000);
    EXPECT_EQ(labelText(t, "stake"), "Stake: 2,500");

    const int64_t before = t.profile().getCoins();
    ASSERT_TRUE(t.dealAndFinish());
    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& round = t.rounds()[0];
    EXPECT_EQ(round.winner, Outcome::Tie);
    EXPECT_EQ(round.stakes, (BaccaratRules::Stakes{1000, 0, 0, 1000, 500}));
    // Player pushed, the Player Pair won 11:1 on the tie, the Banker Pair lost.
    EXPECT_EQ(round.credit, 1000 + 12000);
    EXPECT_EQ(t.profile().getCoins(), before - 2500 + 13000);
    EXPECT_EQ(t.table().getBets().at(Table::BET_PLAYER_PAIR).token, nullptr) << "swept";

    t.press("rebet");
    t.game().advance(1.5f);
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER_PAIR), 1000);
    EXPECT_EQ(t.stakeOn(Table::BET_BANKER_PAIR), 500);
    t.press("clear");
    t.game().advance(1.5f);
    EXPECT_EQ(t.table().getStakeTotal(), 0);
}

TEST(SideBetsTest, TheRulesToggleWorksBetweenRoundsAndIsKeptForTheNextVisit) {
    {
        TableFixture t;
        EXPECT_EQ(t.table().getRules(), TableRules::Standard);
        EXPECT_EQ(labelText(t, "areaPays1"), "PAYS 0.95:1");
        EXPECT_EQ(labelText(t, "areaPays3"), "PAYS 11:1");
        // The board's five rows of a fresh shoe: Player, Banker, Tie and the two pairs.
        EXPECT_EQ(t.table().getScoreboardView()->getOddsValues()->getString(),
                  "44.62%\n45.86%\n9.52%\n7.47%\n7.47%");
        EXPECT_EQ(t.table().getScoreboardView()->getEdgeValues()->getString(),
                  "1.24%\n1.06%\n14.36%\n10.36%\n10.36%");
        EXPECT_TRUE(t.game().pressKey(KeyCode::N));
        t.game().step();
        EXPECT_EQ(t.table().getScoreboardView()->getEdgeValues()->getString(),
                  "1.24%\n1.46%\n14.36%\n10.36%\n10.36%")
            << "the Banker's edge follows the rules";
        EXPECT_EQ(t.table().getRules(), TableRules::NoCommission);
        EXPECT_EQ(t.profile().getStringValue(ProfileKeys::TABLE_NO_COMMISSION, ""), "1");
        EXPECT_EQ(labelText(t, "areaPays1"), "PAYS 1:1");
        EXPECT_EQ(labelText(t, "rulesLine"), "NO COMMISSION\nBANKER 6 PAYS 1:2  \u2022  TIE 8:1");

        // Mid-round the toggle is off, the key does nothing and the rules cannot change.
        t.stackShoe(TIE_WITH_A_PLAYER_PAIR);
        t.dropChip(1, t.areaCentre(Table::BET_BANKER));
        t.press("deal");
        ASSERT_TRUE(t.table().isRoundInProgress());
        EXPECT_FALSE(t.table().getRulesToggle()->isEnabled());
        t.game().pressKey(KeyCode::N);
        t.game().tap(GameHarness::centreOf(t.table().getRulesToggle()));
        EXPECT_FALSE(t.table().setNoCommission(false));
        EXPECT_EQ(t.table().getRules(), TableRules::NoCommission);
        ASSERT_TRUE(t.waitForControls(20.f));
        EXPECT_EQ(t.rounds().back().rules, TableRules::NoCommission);

        // Under a dialog the key belongs to the dialog.
        RatemeAlert* alert = RatemeAlert::create("rate?", t.game().context());
        ASSERT_NE(alert, nullptr);
        alert->show(&t.table());
        t.game().pressKey(KeyCode::N);
        t.game().step();
        EXPECT_EQ(t.table().getRules(), TableRules::NoCommission);
    }
    TableFixture::Options stored;
    stored.storedProfile = [](PlayerProfile& profile) {
        profile.setDefaults();
        profile.setStringValue(ProfileKeys::TABLE_NO_COMMISSION, "1");
    };
    TableFixture next(stored);
    EXPECT_EQ(next.table().getRules(), TableRules::NoCommission) << "kept for the next visit";
    next.press("noCommission");
    EXPECT_EQ(next.table().getRules(), TableRules::Standard);
    EXPECT_EQ(next.profile().getStringValue(ProfileKeys::TABLE_NO_COMMISSION, ""), "0");
}

}  // namespace
