// A round from the deal to the controls coming back: charging, the deal's timing, third
// cards by the rules, the outcome, the settlement into the profile and the round counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "Logic/Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/RatemeAlert.h"

namespace {

using Table = BaccaratGameScene;

// Counts exact matches of the whole path; the cast lets the result be compared with plain int
// literals.
int countOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Player 7 (7C, KD) against Banker 6 (6S, 10H): nobody draws, Player wins.
const std::vector<CardObject> PLAYER_7_BANKER_6 = {card("7C"), card("6S"), card("KD"), card("10H")};

TEST(RoundTest, ThousandOnPlayerWinsSevenAgainstSix) {
    TableFixture t;
    // Cards leave the shoe as Player, Banker, Player, Banker. Kings and tens count nothing, so the
    // hands are 7 and 6.
    t.stackShoe(PLAYER_7_BANKER_6);
    // Chip 1 is worth 1,000, and chip 0, used in other tests, 500.
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    ASSERT_EQ(t.stakeOn(Table::BET_PLAYER), 1000);
    // Read before the deal, because the stake is charged when Deal is pressed and not at the
    // settlement. The round's record must show this same figure as its balance before.
    const int64_t start = t.profile().getCoins();
    const unsigned startExperience = t.profile().getExperience();
    const int perThousand = t.profile().getExperienceForCoins(1000);

    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    EXPECT_EQ(t.profile().getCoins(), start - 1000);
    // Staking alone earns experience, at the rate for the coins staked and whatever the result
    // will be.
    EXPECT_EQ(t.profile().getExperience(), startExperience + perThousand);
    EXPECT_EQ(t.table().getPlayerHand()->getCardCount(), 2);
    EXPECT_EQ(t.table().getBankerHand()->getCardCount(), 2);

    // The outcome is announced at 2.0 s, not before.
    t.game().advance(1.9f);
    EXPECT_EQ(t.game().find("banner"), nullptr);
    EXPECT_TRUE(t.table().getHistory().empty());
    // Emptied just before the announcement, so that the count of one below covers only the sounds
    // played from here on.
    t.game().clearSounds();
    t.game().advance(0.2f);
    EXPECT_NE(t.game().find("banner"), nullptr);
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/player_win.mp3"), 1);
    ASSERT_EQ(t.table().getHistory().size(), 1u);
    EXPECT_EQ(t.table().getHistory().front(), Outcome::Player);
    EXPECT_EQ(t.profile().getCoins(), start - 1000) << "nothing is paid before the settlement";

    // Settled at 3.5 s: stake and winnings come back, and the winnings earn experience.
    t.game().advance(1.35f);
    // The advances add up to 3.45 s here and to 3.6 s after the next one, which brackets the
    // settlement at 3.5 s from both sides.
    EXPECT_TRUE(t.table().isRoundInProgress());
    t.game().advance(0.15f);
    EXPECT_FALSE(t.table().isRoundInProgress());
    // The 1,000 charged at the deal comes back with 1,000 won on top, a credit of 2,000 and a net
    // gain of 1,000.
    EXPECT_EQ(t.profile().getCoins(), start + 1000);
    // One share was earned by the stake at the deal and one by the 1,000 won. The returned stake
    // earns nothing, or there would be three shares.
    EXPECT_EQ(t.profile().getExperience(), startExperience + 2 * perThousand);
    EXPECT_TRUE(t.game().hasLog("hackyhack: BaccaratGameScene --> round is finished!"));
    // The table lets go of the stack once the bet is settled, so code that reads a bet's token
    // afterwards must expect null.
    EXPECT_EQ(t.table().getBets().at(Table::BET_PLAYER).token, nullptr);

    // Controls come back 2 s after the settlement.
    t.game().advance(1.8f);
    // At 5.4 s in all the controls are still off; the next step passes 5.5 s, which is 2 s after
    // the settlement.
    EXPECT_FALSE(t.controlsOn());
    t.game().advance(0.3f);
    EXPECT_TRUE(t.controlsOn());

    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& r = t.rounds()[0];
    EXPECT_EQ(r.playerCards, (std::vector<std::string>{"7C", "KD"}));
    EXPECT_EQ(r.bankerCards, (std::vector<std::string>{"6S", "10H"}));
    EXPECT_EQ(r.winner, Outcome::Player);
    EXPECT_EQ(r.balanceBefore, start);
    EXPECT_EQ(r.credit, 2000);
    EXPECT_EQ(r.balanceAfter, start + 1000);
    // The rule each record must keep: stakes leave the balance, while the deal bonus and the
    // credit enter it. A payment left out of the record would break this sum.
    EXPECT_EQ(r.balanceAfter, r.balanceBefore - r.totalStake() + r.dealBonus + r.credit);
}

TEST(RoundTest, TiePushesPlayerAndBankerStakesBack) {
    TableFixture t;
    // Player 7 (7C, KD), Banker 7 (7S, 10H): nobody draws, a tie.
    t.stackShoe({card("7C"), card("7S"), card("KD"), card("10H")});
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.dropChip(1, t.areaCentre(Table::BET_BANKER));
    const int64_t start = t.profile().getCoins();

    t.press("deal");
    // Both stakes are charged in full at the deal, although at most one of the two could win.
    EXPECT_EQ(t.profile().getCoins(), start - 2000);
    const unsigned afterDeal = t.profile().getExperience();
    ASSERT_TRUE(t.finishSettlement());
    EXPECT_EQ(t.profile().getCoins(), start);
    EXPECT_EQ(t.profile().getExperience(), afterDeal) << "pushed stakes earn nothing";
    EXPECT_EQ(t.table().getHistory().front(), Outcome::Tie);
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/tie.mp3"), 1);
    ASSERT_EQ(t.rounds().size(), 1u);
    // The credit holds the two returned stakes, 1,000 each. It is not a measure of winnings: here
    // it is 2,000 and the player's gain is nil.
    EXPECT_EQ(t.rounds()[0].credit, 2000);
}

TEST(RoundTest, ThirdCardsFollowTheRules) {
    struct Case {
        const char* what;
        std::vector<CardObject> cards;
        std::vector<std::string> player, banker;
        Outcome winner;
    };
    // The first four cards alternate from the Player; after them comes the Player's third card, if
    // drawn, then the Banker's. In the second case the Player's 5 and 9 make 14, counted as 4, and
    // the Banker's 3 and 4 make 7, so the Banker wins. In the third the Banker keeps 4 against
    // that same 4, a tie.
    const Case cases[] = {
        {"player 6 stands, banker 5 draws",
         {card("6C"), card("5S"), card("KD"), card("10H"), card("3D")},
         {"6C", "KD"},
         {"5S", "10H", "3D"},
         Outcome::Banker},
        {"player 5 draws a nine, banker on 3 draws",
         {card("5C"), card("3S"), card("KD"), card("10H"), card("9D"), card("4H")},
         {"5C", "KD", "9D"},
         {"3S", "10H", "4H"},
         Outcome::Banker},
        {"player 5 draws a nine, banker on 4 stands",
         {card("5C"), card("4S"), card("KD"), card("10H"), card("9D")},
         {"5C", "KD", "9D"},
         {"4S", "10H"},
         Outcome::Tie},
        {"a natural stops the drawing",
         {card("9C"), card("2S"), card("KD"), card("10H")},
         {"9C", "KD"},
         {"2S", "10H"},
         Outcome::Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case keeps the rounds list at one entry and the shoe free of cards
        // left from the case before.
        TableFixture t;
        t.stackShoe(c.cards);
        t.dropChip(0, t.areaCentre(Table::BET_TIE));
        ASSERT_TRUE(t.dealAndFinish());
        ASSERT_EQ(t.rounds().size(), 1u);
        EXPECT_EQ(t.rounds()[0].playerCards, c.player);
        EXPECT_EQ(t.rounds()[0].bankerCards, c.banker);
        EXPECT_EQ(t.rounds()[0].winner, c.winner);
    }
}

// A two-billion stake on Tie pays 8:1: the credit is far past 32 bits and must arrive whole.
TEST(RoundTest, SettlementOfAHugeTieStakeDoesNotWrap) {
    TableFixture t;
    t.stackShoe({card("7C"), card("7S"), card("KD"), card("10H")});
    // Written straight into the profile so that the stake below can be covered. This balance is
    // itself too large for a signed 32-bit integer.
    t.profile().setLongValue("UserCoins", 3000000000LL);
    // Still fits an int, whose limit is 2,147,483,647 at 32 bits; nine times as much does not.
    constexpr int STAKE = 2000000000;
    CoinToken* copy =
        CoinToken::create(STAKE, CoinToken::TOKEN_TYPE_DISPLAY, CoinToken::TOKEN_SKIN_2, nullptr);
    t.table().getTokensNode()->addChild(copy);
    // The position has to be set before the drop is reported: the call passes just the event and
    // the token, so where the token lies is what tells the table which bet is meant.
    copy->setPosition(t.areaCentre(Table::BET_TIE));
    ASSERT_TRUE(t.table().onTokenAction(CoinToken::TOKEN_EVENT_DROPPED, copy));
    ASSERT_EQ(t.stakeOn(Table::BET_TIE), STAKE);

    ASSERT_TRUE(t.dealAndFinish());
    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& r = t.rounds()[0];
    EXPECT_EQ(r.winner, Outcome::Tie);
    // So much experience also completes a level at the deal and at the settlement; the
    // settlement's bonus is the new level x 10,000.
    EXPECT_EQ(r.dealBonus, 20000);
    // Nine stakes are the stake itself and 8:1 winnings, 18,000,000,000 coins. The LL suffix makes
    // the test's own sum 64 bits wide too. A level bonus paid at the settlement is counted within
    // the credit, unlike the bonus paid at the deal, which has its own field.
    EXPECT_EQ(r.credit, 9LL * STAKE + r.levelAfter * 10000LL);
    EXPECT_EQ(r.balanceAfter, r.balanceBefore - r.totalStake() + r.dealBonus + r.credit);
    EXPECT_EQ(t.profile().getCoins(), r.balanceAfter);
    EXPECT_GT(t.profile().getCoins(), 18000000000LL);
}

TEST(RoundTest, TieStakeLostFliesUpAndEarnsExperience) {
    TableFixture t;
    t.stackShoe({card("6C"), card("9S"), card("KD"), card("10H")});  // Banker natural 9
    t.dropChip(0, t.areaCentre(Table::BET_TIE));
    t.press("deal");
    // Taken after the deal, so that the last check sees just what the settlement adds and not the
    // experience for staking.
    const unsigned afterDeal = t.profile().getExperience();
    const int64_t afterDealCoins = t.profile().getCoins();
    CoinToken* stack = nullptr;
    t.game().advance(3.4f);
    // Fetched at 3.4 s, just ahead of the settlement, since the bet's token is null once the round
    // is settled.
    stack = t.table().getBets().at(Table::BET_TIE).token;
    ASSERT_NE(stack, nullptr);
    // A counted reference keeps the stack alive through the settlement, so its position can still
    // be read even if the table drops its own reference.
    const engine::RefPtr<CoinToken> held(stack);
    t.game().advance(0.2f);
    EXPECT_GT(stack->getPositionY(), 235.5f) << "a lost stack goes to the house, upwards";
    EXPECT_EQ(t.profile().getCoins(), afterDealCoins);
    // A lost stake earns its experience a second time at the settlement, here for 500 coins, while
    // no coins move. A pushed stake earns nothing there.
    EXPECT_EQ(t.profile().getExperience(), afterDeal + t.profile().getExperienceForCoins(500));
}

TEST(RoundTest, DealThatCompletesALevelPaysTheBonusInOneStep) {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& p) {
        p.setDefaults();
        // The 500 chip dropped below has to earn at least those 6 points for the level to be
        // completed by the deal itself.
        p.setExperience(119);  // 6 more reach level 2 (125)
    };
    TableFixture t(options);
    t.stackShoe(PLAYER_7_BANKER_6);
    t.dropChip(0, t.areaCentre(Table::BET_BANKER));
    const int64_t start = t.profile().getCoins();
    ASSERT_EQ(t.profile().getLevel(), 1);

    t.press("deal");
    // The charge and the bonus are both in the balance as soon as Deal is pressed. The bonus is
    // the level just reached times 10,000, so level 2 gives 20,000.
    EXPECT_EQ(t.profile().getCoins(), start - 500 + 2 * 10000);
    EXPECT_EQ(t.profile().getLevel(), 2);
    EXPECT_NE(t.game().findFirst<CongratulationsView>(), nullptr);
    ASSERT_TRUE(t.finishSettlement());
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].dealBonus, 20000);
    const RoundRecord& r = t.rounds()[0];
    EXPECT_EQ(r.balanceAfter, r.balanceBefore - r.totalStake() + r.dealBonus + r.credit);
}

TEST(RoundTest, ControlsAreOffDuringTheRoundButTheTabSlides) {
    TableFixture t;
    t.stackShoe(PLAYER_7_BANKER_6);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    EXPECT_FALSE(t.table().getTokensNode()->isVisible());
    for (engine::Button* button : t.table().getButtons()) {
        EXPECT_FALSE(button->isEnabled()) << button->getName();
        // About half of the full 255: a disabled button also has to look disabled.
        EXPECT_EQ(button->getOpacity(), 127) << button->getName();
    }
    // The stack already lying on the table is locked as well, so the bet can't be moved once it
    // has been charged.
    EXPECT_FALSE(t.table().getBets().at(Table::BET_PLAYER).token->isEnabled());
    t.press("history");
    EXPECT_TRUE(t.table().isHistoryOpened());
    ASSERT_TRUE(t.finishSettlement());
    // The settlement alone isn't enough, since the controls return 2 s after it.
    ASSERT_TRUE(t.waitForControls());
    EXPECT_TRUE(t.table().getTokensNode()->isVisible());
    // Deal and rebet are back; clear stays off with nothing lying on the table.
    for (engine::Button* button : t.table().getButtons())
        EXPECT_EQ(button->getOpacity(), button->getName() == "clear" ? 127 : 255)
            << button->getName();
}

TEST(RoundTest, ShoeWithFiveCardsIsReplacedBeforeTheDeal) {
    // Both sides of the limit. A round takes at most six cards, three to each hand, so six are
    // enough to deal from and five are not.
    for (int left : {5, 6}) {
        SCOPED_TRACE(left);
        TableFixture t;
        auto shoe = std::make_unique<StackedShoe>(PLAYER_7_BANKER_6);
        shoe->keepOnly(left);
        // Saved before the move below empties the unique pointer. It serves only to compare
        // addresses and is not followed, because the shoe it names may have been replaced by then.
        const BaccaratDeck* old = shoe.get();
        t.table().setShoe(std::move(shoe));
        t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");
        // The deal draws the whole round, third cards included.
        const int dealt = static_cast<int>(t.table().getTable().currentRound().cards.size());
        if (left == 5) {
            EXPECT_NE(t.table().getShoe(), old);
            // The replacement is a fair shoe and not another stacked one.
            EXPECT_NE(t.table().getTable().getFairShoe(), nullptr);
            // The new shoe holds eight packs, 416 cards, and has already given this round's cards:
            // 412 remain if four were dealt.
            EXPECT_EQ(t.table().getShoe()->getCardsCount(), 8 * 52 - dealt);
        } else {
            EXPECT_EQ(t.table().getShoe(), old);
            EXPECT_EQ(t.table().getShoe()->getCardsCount(), 6 - dealt);
        }
    }
}

TEST(RoundTest, TheTableOpensWithAShoeAndReplacesALowOneWhenItsRoundEnds) {
    TableFixture t;
    ASSERT_NE(t.table().getShoe(), nullptr);
    EXPECT_EQ(t.table().getShoe()->getCardsCount(), 8 * 52);

    // Nine cards: whatever the round draws, fewer than six are left after it.
    auto shoe = std::make_unique<StackedShoe>(PLAYER_7_BANKER_6);
    shoe->keepOnly(9);
    const BaccaratDeck* old = shoe.get();
    t.table().setShoe(std::move(shoe));
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    // Nine cards are enough for this deal, so the shoe is kept until its round is settled; the
    // swap must not happen under a running round.
    EXPECT_EQ(t.table().getShoe(), old);
    ASSERT_TRUE(t.finishSettlement());
    EXPECT_NE(t.table().getShoe(), old);
    EXPECT_EQ(t.table().getShoe()->getCardsCount(), 8 * 52);
    // The round count belongs to the shoe, so it starts again at nought with the new one.
    EXPECT_EQ(t.table().getTable().getShoeRoundCount(), 0);
}

TEST(RoundTest, RatePromptAfterTheFifthRoundOncePerProfile) {
    TableFixture t;
    ASSERT_EQ(t.profile().getShowRateWhenSpinning(3), 0);
    for (int round = 1; round <= 5; ++round) {
        t.press("rebet");
        // Rebet has no earlier stake to repeat in the first round, so a chip is laid by hand; from
        // the second round on, rebet puts it back.
        if (round == 1) t.dropChip(0, t.areaCentre(Table::BET_BANKER));
        ASSERT_TRUE(t.dealAndFinish()) << "round " << round;
        // One check covers both sides: no prompt after rounds 1 to 4, and one after the fifth.
        EXPECT_EQ(t.game().findFirst<RatemeAlert>() != nullptr, round == 5) << "round " << round;
    }
    EXPECT_EQ(t.profile().getShowRateWhenSpinning(3), 1);
    EXPECT_EQ(t.table().getSpinningCount(), 5);

    // The next time the counter comes round to 5 the flag is set: no second prompt.
    t.game().findFirst<RatemeAlert>()->removeFromParent();
    // The next round takes the counter from 4 to 5 again, so the flag in the profile is all that
    // can hold the prompt back.
    t.table().setSpinningCount(4);
    t.press("rebet");
    ASSERT_TRUE(t.dealAndFinish());
    EXPECT_EQ(t.game().findFirst<RatemeAlert>(), nullptr);
}

}  // namespace
