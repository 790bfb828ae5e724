#include "Logic/Table/BaccaratRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace BaccaratRules;
struct Bet {
    static constexpr Outcome BET_PLAYER = Outcome::Player;
    static constexpr Outcome BET_BANKER = Outcome::Banker;
    static constexpr Outcome BET_TIE = Outcome::Tie;
};

// A round of standard rules won by `winner`, with no pairs and a Banker total other than 6.
Settlement settleBets(Outcome winner, const Stakes& stakes) {
    RoundFacts facts;
    facts.winner = winner;
    facts.bankerPoints = winner == Outcome::Banker ? 7 : 5;
    return BaccaratRules::settleBets(facts, TableRules::Standard, stakes);
}

std::vector<CardObject> cardsOf(std::initializer_list<int> values) {
    std::vector<CardObject> cards;
    for (int value : values) cards.emplace_back(CardObject::SUITE_HEARTS, value);
    return cards;
}

TEST(BaccaratRulesTest, HandPointsCountEveryCardModuloTen) {
    EXPECT_EQ(handPoints(cardsOf({10, 13, 12})), 0);
    EXPECT_EQ(handPoints(cardsOf({14, 9})), 0);
    EXPECT_EQ(handPoints(cardsOf({7, 8})), 5);
    EXPECT_EQ(handPoints(cardsOf({9, 9, 9})), 7);
    EXPECT_EQ(handPoints({}), 0);
    std::vector<CardObject> hidden = cardsOf({4, 4});
    hidden[1].setCardOpen(true);
    EXPECT_EQ(handPoints(hidden), 8);
}

TEST(BaccaratRulesTest, NaturalsAndTheFirstDrawingRules) {
    for (int total = 0; total <= 9; ++total) {
        EXPECT_EQ(isNatural(total), total >= 8) << total;
        EXPECT_EQ(playerDrawsThirdCard(total), total <= 5) << total;
        EXPECT_EQ(bankerDrawsAfterPlayerStood(total), total <= 5) << total;
    }
}

TEST(BaccaratRulesTest, BankerAfterThePlayerDrewFollowsTheTable) {
    // For each banker total, which third-card values 0..10 make the banker draw.
    const char* table[] = {
        "11111111111",  // 0
        "11111111111",  // 1
        "11111111111",  // 2
        "11111111011",  // 3: all but 8
        "00111111000",  // 4: 2..7
        "00001111000",  // 5: 4..7
        "00000011000",  // 6: 6..7
        "00000000000",  // 7
    };
    for (int banker = 0; banker <= 7; ++banker)
        for (int third = 0; third <= 10; ++third)
            EXPECT_EQ(bankerDrawsAfterPlayerDrew(banker, third), table[banker][third] == '1')
                << "banker " << banker << ", third card " << third;
}

TEST(BaccaratRulesTest, WinnerIsTheHigherTotal) {
    EXPECT_EQ(roundWinner(9, 8), Bet::BET_PLAYER);
    EXPECT_EQ(roundWinner(7, 6), Bet::BET_PLAYER);
    EXPECT_EQ(roundWinner(2, 5), Bet::BET_BANKER);
    EXPECT_EQ(roundWinner(4, 4), Bet::BET_TIE);
    EXPECT_EQ(static_cast<int>(Bet::BET_PLAYER), 0);
    EXPECT_EQ(static_cast<int>(Bet::BET_BANKER), 1);
    EXPECT_EQ(static_cast<int>(Bet::BET_TIE), 2);
}

TEST(BaccaratRulesTest, SettlementSumsAndFates) {
    struct Case {
        Outcome winner;
        Stakes stakes;
        int64_t credit, winnings, lost;
        BetFate fates[3];
    };
    const Case cases[] = {
        {Bet::BET_TIE,
         {1000, 500, 500},
         6000,
         4000,
         0,
         {BetFate::Pushed, BetFate::Pushed, BetFate::Won}},
        {Bet::BET_BANKER,
         {0, 1500, 500},
         2925,
         1425,
         500,
         {BetFate::NoStake, BetFate::Won, BetFate::Lost}},
        {Bet::BET_PLAYER,
         {0, 2000, 0},
         0,
         0,
         2000,
         {BetFate::NoStake, BetFate::Lost, BetFate::NoStake}},
        {Bet::BET_PLAYER,
         {1000, 0, 0},
         2000,
         1000,
         0,
         {BetFate::Won, BetFate::NoStake, BetFate::NoStake}},
        {Bet::BET_BANKER,
         {0, 1000, 0},
         1950,
         950,
         0,
         {BetFate::NoStake, BetFate::Won, BetFate::NoStake}},
        {Bet::BET_BANKER,
         {0, 0, 0},
         0,
         0,
         0,
         {BetFate::NoStake, BetFate::NoStake, BetFate::NoStake}},
    };
    for (const Case& c : cases) {
        const Settlement s = settleBets(c.winner, c.stakes);
        EXPECT_EQ(s.credit, c.credit);
        EXPECT_EQ(s.winnings, c.winnings);
        EXPECT_EQ(s.lost, c.lost);
        for (int area = 0; area < 3; ++area) EXPECT_EQ(s.areas[area].fate, c.fates[area]);
    }
    const Settlement tie = settleBets(Bet::BET_TIE, {1000, 0, 0});
    EXPECT_TRUE(tie.areas[0].goesToPlayer());
    EXPECT_FALSE(settleBets(Bet::BET_BANKER, {1000, 0, 0}).areas[0].goesToPlayer());
}

TEST(BaccaratRulesTest, SinglePrecisionPayoutsForThirtyTwoBitStakes) {
    // 0.95f is a hair below 0.95; the single-precision product rounds back up to 1425.
    EXPECT_EQ(winningsFor(0.95f, 1500), 1425);
    EXPECT_EQ(winningsFor(0.95f, 1000), 950);
    EXPECT_EQ(winningsFor(0.95f, 100000), 95000);
    // 2^31 - 1 on Tie pays beyond 32 bits without overflowing, and exactly: a whole ratio
    // is never rounded through a float.
    EXPECT_EQ(winningsFor(8.0f, INT_MAX), 17179869176);
    EXPECT_EQ(winningsFor(1.0f, 16777217), 16777217);
}

TEST(BaccaratRulesTest, SixtyFourBitStakesSettleWithoutOverflow) {
    const int64_t stake = 5000000000;  // 5 billion: beyond any 32-bit amount
    const Settlement banker = settleBets(Bet::BET_BANKER, {0, stake, 1000});
    EXPECT_EQ(banker.winnings, 4750000000);
    EXPECT_EQ(banker.credit, stake + 4750000000);
    EXPECT_EQ(banker.lost, 1000);

    const Settlement tie = settleBets(Bet::BET_TIE, {stake, stake, stake});
    EXPECT_EQ(tie.winnings, 8 * stake);
    EXPECT_EQ(tie.credit, 11 * stake);

    const Settlement huge = settleBets(Bet::BET_TIE, {INT64_MAX, 0, INT64_MAX});
    EXPECT_EQ(huge.winnings, INT64_MAX);
    EXPECT_EQ(huge.credit, INT64_MAX);
}

}  // namespace
