/*
 * Checks the pure rules of a round: points, drawing, winner, pairs and the settlement of stakes.
 * The first tests cover the functions that decide a round, and the later ones feed finished facts
 * to the settlement and compare fates and sums. A settlement gives each bet area a fate and adds
 * up credit, winnings and losses, where credit is the winnings plus the stakes that go back. Areas
 * are found by index, so the numeric order of outcomes and area ids is part of what is tested.
 * Amounts are 64-bit and must stop at INT64_MAX instead of wrapping.
 */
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
    // A Banker win on six pays differently without commission, so the helper uses 7 for Banker
    // wins to stay clear of that case.
    facts.bankerPoints = winner == Outcome::Banker ? 7 : 5;
    // The qualified name selects the three-argument function of the namespace. The two-argument
    // helper here only fills in the facts and the standard rules.
    return BaccaratRules::settleBets(facts, TableRules::Standard, stakes);
}

std::vector<CardObject> cardsOf(std::initializer_list<int> values) {
    std::vector<CardObject> cards;
    // The suit is fixed because points depend on the value alone.
    for (int value : values) cards.emplace_back(CardObject::SUITE_HEARTS, value);
    return cards;
}

TEST(BaccaratRulesTest, HandPointsCountEveryCardModuloTen) {
    // A ten and two face cards give 0. Below, an ace (14) counts 1, so 1 + 9 = 10 becomes 0, 7 + 8
    // = 15 becomes 5 and three nines, 27, become 7.
    EXPECT_EQ(handPoints(cardsOf({10, 13, 12})), 0);
    EXPECT_EQ(handPoints(cardsOf({14, 9})), 0);
    EXPECT_EQ(handPoints(cardsOf({7, 8})), 5);
    EXPECT_EQ(handPoints(cardsOf({9, 9, 9})), 7);
    EXPECT_EQ(handPoints({}), 0);
    // One card is open and one is not, yet both count: 4 + 4 = 8. Points must not depend on what
    // is shown on the screen.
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
    // The row is the banker's total and the column the value of the player's third card. There are
    // eleven columns because a ten has the value 10 while face cards have 0. Both mean the same to
    // the rules, and columns 0 and 10 agree in every row.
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
    // These numbers serve as indices into the stakes and the settled areas, as the loop of the
    // next test does, so reordering the outcomes would credit the wrong area.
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
    // In the first case the 500 on Tie wins 8 * 500 = 4000, and 1000 + 500 + 500 of stakes go
    // back, so the credit is 6000. In the second, 1500 on Banker wins 0.95 * 1500 = 1425 and is
    // credited with 2925, while the 500 on Tie is lost. An area without a stake is NoStake even
    // when its outcome wins or loses.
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
    // A pushed stake goes back to the player although nothing was won, while a lost one does not.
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
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Passed through one it
    // would come back as 16777216, one coin short.
    EXPECT_EQ(winningsFor(1.0f, 16777217), 16777217);
}

TEST(BaccaratRulesTest, SixtyFourBitStakesSettleWithoutOverflow) {
    const int64_t stake = 5000000000;  // 5 billion: beyond any 32-bit amount
    const Settlement banker = settleBets(Bet::BET_BANKER, {0, stake, 1000});
    EXPECT_EQ(banker.winnings, 4750000000);
    EXPECT_EQ(banker.credit, stake + 4750000000);
    EXPECT_EQ(banker.lost, 1000);

    // The Player and Banker stakes are pushed and the Tie stake wins eight times itself: 1 + 1 + 1
    // + 8 = 11 stakes of credit.
    const Settlement tie = settleBets(Bet::BET_TIE, {stake, stake, stake});
    EXPECT_EQ(tie.winnings, 8 * stake);
    EXPECT_EQ(tie.credit, 11 * stake);

    // Eight times INT64_MAX cannot be represented, and neither can its sum with the returned
    // stakes. Both totals have to stay at the maximum, since a wrapped value would turn a win into
    // a negative amount.
    const Settlement huge = settleBets(Bet::BET_TIE, {INT64_MAX, 0, INT64_MAX});
    EXPECT_EQ(huge.winnings, INT64_MAX);
    EXPECT_EQ(huge.credit, INT64_MAX);
}

}  // namespace

namespace {

TEST(BaccaratRulesTest, EveryAreaSettlesItsFateUnderBothRules) {
    using BaccaratRules::RoundFacts;
    const auto S = TableRules::Standard;
    const auto N = TableRules::NoCommission;
    struct Case {
        const char* what;
        RoundFacts round;  // winner, player points, banker points, player pair, banker pair
        TableRules rules;
        Stakes stakes;  // Player, Banker, Tie, Player Pair, Banker Pair
        std::array<BetFate, 5> fates;
        int64_t credit;
    };
    // One letter per fate keeps each case's row aligned with its five stakes: won, pushed, lost,
    // and E for an empty area.
    constexpr BetFate W = BetFate::Won, P = BetFate::Pushed, L = BetFate::Lost,
                      E = BetFate::NoStake;
    // Pair bets are settled apart from the winner: in the first case 100 on Player Pair returns
    // 100 + 1100 although the round is a tie. Without commission a Banker six pays half, rounded
    // down, so 1001 wins 500 and returns 1501, while a Banker seven pays 1001 in full and returns
    // 2002. Under the standard rules a six is no exception, and 1000 returns 1950.
    const Case cases[] = {
        {"a pair wins on a tie, the main areas push",
         {Outcome::Tie, 4, 4, true, false},
         S,
         {100, 100, 0, 100, 100},
         {P, P, E, W, L},
         100 + 100 + 1200},
        {"both pairs lose without a pair",
         {Outcome::Player, 8, 3, false, false},
         S,
         {0, 0, 0, 500, 500},
         {E, E, E, L, L},
         0},
        {"a Banker six pays 0.95 under the standard rules",
         {Outcome::Banker, 2, 6, false, true},
         S,
         {0, 1000, 0, 0, 10},
         {E, W, E, E, W},
         1950 + 120},
        {"a Banker six pays half without commission",
         {Outcome::Banker, 2, 6, false, false},
         N,
         {0, 1000, 0, 0, 0},
         {E, W, E, E, E},
         1500},
        {"an odd stake's half rounds down",
         {Outcome::Banker, 5, 6, false, false},
         N,
         {0, 1001, 0, 0, 0},
         {E, W, E, E, E},
         1001 + 500},
        {"any other Banker win pays 1:1 without commission",
         {Outcome::Banker, 3, 7, false, false},
         N,
         {200, 1001, 0, 0, 0},
         {L, W, E, E, E},
         2002},
        {"a stake above 2^24 on Player is paid exactly",
         {Outcome::Player, 9, 0, false, false},
         N,
         {16777217, 0, 3, 0, 0},
         {W, E, L, E, E},
         2 * 16777217},
        {"Tie pays 8:1 exactly",
         {Outcome::Tie, 0, 0, false, false},
         N,
         {0, 0, 16777217, 0, 0},
         {E, E, W, E, E},
         9 * 16777217},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Settlement s = BaccaratRules::settleBets(c.round, c.rules, c.stakes);
        for (const BetAreaRow& row : BET_AREAS)
            EXPECT_EQ(s.areas[row.id].fate, c.fates[row.id]) << row.name;
        EXPECT_EQ(s.credit, c.credit);
        // A second route to the same sum: credit must equal the winnings plus the stake of each
        // area that goes to the player. In the first case that is 1100 + 300 = 1400. It catches
        // totals that drift away from the per-area fates.
        EXPECT_EQ(
            s.credit, s.winnings + [&] {
                int64_t back = 0;
                for (const AreaSettlement& area : s.areas)
                    if (area.goesToPlayer()) back += area.stake;
                return back;
            }());
    }
    // The pairs pay 11:1 at the very top without wrapping.
    const Settlement huge = BaccaratRules::settleBets({Outcome::Player, 9, 0, true, true}, S,
                                                      {0, 0, 0, INT64_MAX / 4, INT64_MAX / 4});
    // Each pair bet would return twelve times a quarter of INT64_MAX, about three times the limit,
    // so a single area is already enough to reach the cap.
    EXPECT_EQ(huge.credit, INT64_MAX);
}

TEST(BaccaratRulesTest, TheAreaTableNamesEveryAreaOnceInOrder) {
    // Rows are read by position and settled areas by row.id, so the two have to be the same
    // number.
    for (std::size_t i = 0; i < BET_AREAS.size(); ++i) EXPECT_EQ(BET_AREAS[i].id, int(i));
    EXPECT_STREQ(betArea(BetAreas::BET_BANKER).paysText(TableRules::Standard), "PAYS 0.95:1");
    EXPECT_STREQ(betArea(BetAreas::BET_BANKER).paysText(TableRules::NoCommission), "PAYS 1:1");
    EXPECT_STREQ(betArea(BetAreas::BET_PLAYER_PAIR).label, "P PAIR");
    EXPECT_STREQ(betArea(BetAreas::BET_BANKER_PAIR).paysText(TableRules::Standard), "PAYS 11:1");
    for (TableRules rules : {TableRules::Standard, TableRules::NoCommission}) {
        // Starts as Standard, so in the NoCommission pass the right value can only come from the
        // parser writing it.
        TableRules read = TableRules::Standard;
        EXPECT_TRUE(parseRulesName(rulesName(rules), read));
        EXPECT_EQ(read, rules);
    }
    // Holds a value other than the default, so a parser that resets its output before failing
    // would be noticed.
    TableRules unchanged = TableRules::NoCommission;
    EXPECT_FALSE(parseRulesName("commission", unchanged));
    EXPECT_EQ(unchanged, TableRules::NoCommission);
    // A pair needs equal ranks, whatever the suits. The ten and the king in the next check share a
    // suit but still make no pair.
    EXPECT_TRUE(isPair(CardObject(0, 13), CardObject(2, 13)));
    EXPECT_FALSE(isPair(CardObject(0, 10), CardObject(0, 13))) << "a ten and a king";
}

}  // namespace
