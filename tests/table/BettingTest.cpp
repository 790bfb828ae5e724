// Building bets between rounds: drops on the areas and their borders, taps that take chips
// back, clear, rebet, and the checks a deal has to pass.
#include <gtest/gtest.h>

#include <functional>

#include "Logic/Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

// A drop counts for an area when its point lies within the bounds, edges included. Player runs
// from x 419 to 595 and y 165 is still inside, so 595 stakes Player while 596 already stakes Tie.
TEST(BettingTest, DropsGoToTheAreaUnderTheChipBordersToTheEarlierArea) {
    struct Case {
        float x, y;
        int player, banker, tie;
    };
    const Case cases[] = {
        {507, 235.5f, 500, 0, 0}, {595, 235.5f, 500, 0, 0},  // Player-Tie border: Player
        {596, 235.5f, 0, 0, 500}, {771, 235.5f, 0, 500, 0},  // Tie-Banker border: Banker
        {859, 235.5f, 0, 500, 0}, {419, 165, 500, 0, 0},     // a corner is inside
        {947, 306, 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drop at " << c.x << ", " << c.y);
        // A new table for each case, so that every drop starts from zero stakes and the expected
        // 500 is that one chip alone.
        TableFixture t;
        t.dropChip(0, {c.x, c.y});
        EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), c.player);
        EXPECT_EQ(t.stakeOn(Table::BET_BANKER), c.banker);
        EXPECT_EQ(t.stakeOn(Table::BET_TIE), c.tie);
    }
}

TEST(BettingTest, DropOutsideEveryAreaFliesBack) {
    TableFixture t;
    // The first point lies above the areas, whose top corner is at y 306; the second is one unit
    // left of Player's edge at x 419.
    t.dropChip(0, {683, 400});
    t.dropChip(0, {418, 235});
    for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
        EXPECT_EQ(t.stakeOn(type), 0);
}

// Chips dropped on one area join a single token that remembers them in order, and each tap removes
// the latest. Drops of 500, 500 and 1,000 make 2,000; the taps then leave 1,000, 500 and 0.
TEST(BettingTest, ChipsMergeIntoOneStackAndTapsTakeThemBackInReverse) {
    TableFixture t;
    const engine::Vec2 player = t.areaCentre(Table::BET_PLAYER);
    t.dropChip(0, player);
    t.dropChip(0, player);
    t.dropChip(1, player);
    CoinToken* stack = t.table().getBets().at(Table::BET_PLAYER).token;
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getTotalValue(), 2000);
    EXPECT_EQ(stack->getValueLabel()->getString(), "2K");

    const int expected[] = {1000, 500, 0};
    for (int left : expected) {
        t.game().tap(player);
        t.game().advance(0.6f);
        EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), left);
    }
    // With its last chip gone the area holds no token at all, so code reading a bet has to expect
    // null here.
    EXPECT_EQ(t.table().getBets().at(Table::BET_PLAYER).token, nullptr);
}

TEST(BettingTest, ClearSendsEveryStackAwayWithoutPaying) {
    TableFixture t;
    for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
        t.dropChip(0, t.areaCentre(type));
    // Read after the drops and compared after the clear, so it shows that clearing pays nothing
    // back. Stakes leave the balance at the deal, not at the drop.
    const int64_t coins = t.profile().getCoins();
    // Forgets the sounds of the three drops, so that the count below covers only what the clear
    // plays.
    t.game().clearSounds();
    t.press("clear");
    for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
        EXPECT_EQ(t.stakeOn(type), 0);
    t.game().advance(1.0f);
    int chipSounds = 0;
    // The comparison binds tighter than the addition, so each matching sound adds 1 and any other
    // adds 0.
    for (const std::string& s : t.game().playedEffects())
        chipSounds += s == "music/Sounds/effect.mp3";
    EXPECT_EQ(chipSounds, 3);
    EXPECT_EQ(t.profile().getCoins(), coins);
    EXPECT_FALSE(t.table().getButtons().at(0)->isEnabled()) << "clear";
    EXPECT_FALSE(t.table().getButtons().at(2)->isEnabled()) << "rebet: no last bets yet";
}

// The balance is checked when deal is pressed, not while chips are laid: with 999 coins a 1,000
// chip still lands, and only the deal is refused. A stake equal to the balance passes.
TEST(BettingTest, DealRefusedWithAnEmptyTableAndAboveTheBalance) {
    struct Case {
        const char* what;
        int64_t coins;
        int chips;  // 1,000 chips on Player
        const char* notice;
        bool deals;
    };
    const Case cases[] = {
        {"empty table", 1000000, 0, "placeBetNotice", false},
        {"more than the balance", 999, 1, "notEnoughNotice", false},
        {"exactly the balance", 2000, 2, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture t;
        t.profile().setLongValue("UserCoins", c.coins);
        for (int i = 0; i < c.chips; ++i) t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");
        EXPECT_EQ(t.table().isRoundInProgress(), c.deals);
        // An accepted deal takes the stake at once, 2,000 - 2 x 1,000 = 0; a refused one leaves
        // the balance as it was.
        EXPECT_EQ(t.profile().getCoins(), c.deals ? 0 : c.coins);
        if (c.notice) {
            EXPECT_NE(t.game().find(c.notice), nullptr);
            EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), c.chips * 1000) << "bets stay";
            t.game().advance(1.8f);
            EXPECT_EQ(t.game().find(c.notice), nullptr) << "the notice goes by itself";
        }
        // The last bets are recorded even by a refused deal: 0 for the empty table, 1,000 for the
        // stake above the balance, 2,000 for the one that deals.
        EXPECT_EQ(t.table().getLastBets().at(Table::BET_PLAYER), c.chips * 1000);
    }
}

TEST(BettingTest, RefusedEmptyDealLeavesNothingToRebet) {
    TableFixture t;
    t.press("deal");
    for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
        EXPECT_EQ(t.table().getLastBets().at(type), 0);
    t.press("rebet");
    t.game().advance(1.0f);
    for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
        EXPECT_EQ(t.stakeOn(type), 0);
}

TEST(BettingTest, RebetAfterARoundLaysTheLastStakeAsOneStack) {
    TableFixture t;
    // Fixes the first four cards, so the round does not hang on a random shoe.
    t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
    t.dropChip(1, t.areaCentre(Table::BET_BANKER));
    t.dropChip(0, t.areaCentre(Table::BET_BANKER));
    ASSERT_TRUE(t.dealAndFinish());
    t.game().clearSounds();
    t.press("rebet");
    CoinToken* stack = t.table().getBets().at(Table::BET_BANKER).token;
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getTotalValue(), 1500);
    // The two chips of the finished round, 1,000 and 500, come back as one entry of 1,500, which
    // is why a single tap below removes it all.
    EXPECT_EQ(stack->getEntries().size(), 1u);
    EXPECT_EQ(stack->getValueLabel()->getString(), "1500");
    // No single chip laid here is worth 1,500, so the stack is tied to the first tray chip
    // whatever its value.
    EXPECT_EQ(stack->getSourceToken(), t.table().getTokens().at(0));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 0);
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 0);
    // The stake counts as soon as rebet is pressed, but the stack still has to travel; its
    // position is compared only after that time.
    t.game().advance(0.6f);
    const engine::Vec2 centre = t.areaCentre(Table::BET_BANKER);
    EXPECT_FLOAT_EQ(stack->getPositionX(), centre.x);
    EXPECT_FLOAT_EQ(stack->getPositionY(), centre.y);

    // One tap takes the whole re-laid stake back to the lowest tray chip.
    t.game().tap(centre);
    t.game().step();
    EXPECT_EQ(t.stakeOn(Table::BET_BANKER), 0);
}

TEST(BettingTest, ClearRightAfterRebetSendsTheIncomingStackAway) {
    TableFixture t;
    t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
    t.dropChip(2, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    t.press("rebet");
    // Holds a reference of its own, so the token can still be asked for its parent after the table
    // has let it go.
    const engine::RefPtr<CoinToken> incoming(t.table().getBets().at(Table::BET_PLAYER).token);
    ASSERT_TRUE(incoming);
    t.press("clear");
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 0);
    t.game().advance(1.0f);
    EXPECT_EQ(incoming->getParent(), nullptr) << "it went off the table and removed itself";
    // Neither the rebet nor the clear moved coins: the balance is still the one the round ended
    // with.
    EXPECT_EQ(t.profile().getCoins(), t.rounds().back().balanceAfter);
}

}  // namespace

namespace {

// Clear is lit while chips lie on the table. Rebet is lit when there are last bets and the table
// does not already hold exactly them. All steps share one table, so each starts from what the one
// before left and their order matters.
TEST(BettingTest, ClearAndRebetAreLitExactlyWhenTheyCanAct) {
    struct Step {
        const char* what;
        std::function<void(TableFixture&)> act;
        bool clearLit, rebetLit;
    };
    auto chipOn = [](BetArea type) {
        // Takes the area by value, because the returned function runs long after this call has
        // ended.
        return [type](TableFixture& t) { t.dropChip(0, t.areaCentre(type)); };
    };
    auto press = [](const char* name) {
        return [name](TableFixture& t) {
            t.press(name);
            t.game().advance(0.6f);
        };
    };
    // After a rebet the table equals the last bets and rebet goes dark; one more chip makes them
    // differ and lights it again. A deal with no chips overwrites the last bets with zeros, so
    // rebet goes dark there too.
    const Step steps[] = {
        {"table entry", {}, false, false},
        {"a deal with no chips", press("deal"), false, false},
        {"a chip on Banker", chipOn(Table::BET_BANKER), true, false},
        {"a round played",
         [](TableFixture& t) {
             t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
             // A failed assertion here leaves only this function, not the test, so the remaining
             // steps would still run.
             ASSERT_TRUE(t.dealAndFinish());
         },
         false, true},
        {"rebet", press("rebet"), true, false},
        {"one more chip", chipOn(Table::BET_PLAYER), true, true},
        {"clear", press("clear"), false, true},
        {"a deal with no chips again", press("deal"), false, false},
        {"rebet with nothing to lay", press("rebet"), false, false},
        // The pairs count like the main areas.
        {"a chip on Banker Pair alone", chipOn(Table::BET_BANKER_PAIR), true, false},
        {"a round played on the pair",
         [](TableFixture& t) {
             t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
             ASSERT_TRUE(t.dealAndFinish());
         },
         false, true},
        {"rebet of the pair", press("rebet"), true, false},
        {"a chip on Player Pair", chipOn(Table::BET_PLAYER_PAIR), true, true},
        {"clear of the pairs", press("clear"), false, true},
    };
    TableFixture t;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The table entry step has no action, and calling an empty std::function would throw.
        if (step.act) step.act(t);
        const engine::Button* clear = t.table().getButtons().at(0);
        const engine::Button* rebet = t.table().getButtons().at(2);
        EXPECT_EQ(clear->isEnabled(), step.clearLit);
        EXPECT_EQ(rebet->isEnabled(), step.rebetLit);
        // An unlit button looks it.
        EXPECT_EQ(clear->getOpacity(), step.clearLit ? 255 : 127);
        EXPECT_EQ(rebet->getOpacity(), step.rebetLit ? 255 : 127);
    }
    // The last step cleared the pairs, so the round below starts with nothing on the table but its
    // own Tie chip.
    EXPECT_EQ(t.table().getStakeTotal(), 0);

    // Mid-round neither is lit.
    t.dropChip(0, t.areaCentre(Table::BET_TIE));
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    // The Tie stake is still in play, yet clear stays dark: a round under way overrides the rule
    // the steps follow.
    EXPECT_FALSE(t.table().getButtons().at(0)->isEnabled());
    EXPECT_FALSE(t.table().getButtons().at(2)->isEnabled());
}

}  // namespace
