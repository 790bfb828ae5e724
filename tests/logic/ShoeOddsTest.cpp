// The exact odds of the next round: the published counts of a fresh 8-deck shoe, small shoes
// checked against dealing every ordered six cards one by one, refusals and house edges.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/ShoeOdds.h"
#include "TestSupport.h"

namespace {

using ShoeOdds::Composition;

// Deals the six cards as the table does: Player, Banker, Player, Banker, then third cards.
BaccaratBetTypes::BaccaratBetType playSix(const std::array<int, 6>& v) {
    int player = (v[0] + v[2]) % 10, banker = (v[1] + v[3]) % 10;
    if (BaccaratRules::isNatural(player) || BaccaratRules::isNatural(banker))
        return BaccaratRules::roundWinner(player, banker);
    if (BaccaratRules::playerDrawsThirdCard(player)) {
        player = (player + v[4]) % 10;
        if (BaccaratRules::bankerDrawsAfterPlayerDrew(banker, v[4])) banker = (banker + v[5]) % 10;
    } else if (BaccaratRules::bankerDrawsAfterPlayerStood(banker)) {
        banker = (banker + v[4]) % 10;
    }
    return BaccaratRules::roundWinner(player, banker);
}

// Every ordered choice of six distinct cards from the shoe, one at a time.
std::array<uint64_t, 3> dealEverySequence(const Composition& shoe) {
    std::vector<int> cards;
    for (int v = 0; v < 10; ++v)
        for (int i = 0; i < shoe[v]; ++i) cards.push_back(v);
    std::array<uint64_t, 3> wins{};
    std::vector<bool> used(cards.size());
    std::array<int, 6> six{};
    auto deal = [&](auto&& self, int depth) -> void {
        if (depth == 6) {
            ++wins[playSix(six)];
            return;
        }
        for (size_t i = 0; i < cards.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            six[depth] = cards[i];
            self(self, depth + 1);
            used[i] = false;
        }
    };
    deal(deal, 0);
    return wins;
}

TEST(ShoeOddsTest, FreshEightDeckShoeGivesThePublishedCounts) {
    const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(ShoeOdds::freshShoe(8));
    EXPECT_EQ(odds.banker, 2'292'252'566'437'888ull);
    EXPECT_EQ(odds.player, 2'230'518'282'592'256ull);
    EXPECT_EQ(odds.tie, 475'627'426'473'216ull);
    EXPECT_EQ(odds.total, 416ull * 415 * 414 * 413 * 412 * 411);
    EXPECT_EQ(odds.banker + odds.player + odds.tie, odds.total);
    EXPECT_NEAR(odds.probability(BaccaratBetTypes::BET_BANKER), 0.458597, 1e-6);
    EXPECT_NEAR(odds.probability(BaccaratBetTypes::BET_PLAYER), 0.446247, 1e-6);
    EXPECT_NEAR(odds.probability(BaccaratBetTypes::BET_TIE), 0.095156, 1e-6);
    // The house edges every table guide quotes for eight decks.
    EXPECT_NEAR(odds.houseEdge(BaccaratBetTypes::BET_BANKER), 0.010579, 1e-6);
    EXPECT_NEAR(odds.houseEdge(BaccaratBetTypes::BET_PLAYER), 0.012351, 1e-6);
    EXPECT_NEAR(odds.houseEdge(BaccaratBetTypes::BET_TIE), 0.143596, 1e-6);
}

TEST(ShoeOddsTest, SmallShoesMatchDealingEverySequence) {
    const Composition shoes[] = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // one card of each value
        {4, 0, 1, 0, 1, 0, 1, 0, 1, 0},  // thin, with repeated values
        {0, 0, 0, 2, 2, 2, 0, 0, 2, 2},  // third cards of 3, 4, 5, 8 and 9
        {3, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {0, 0, 0, 0, 0, 0, 6, 0, 0, 0},  // six sixes: Player stands on 2, Banker draws
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 6},  // six nines: both natural 8
    };
    for (const Composition& shoe : shoes) {
        const std::array<uint64_t, 3> expected = dealEverySequence(shoe);
        const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(shoe);
        EXPECT_EQ(odds.banker, expected[BaccaratBetTypes::BET_BANKER])
            << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.player, expected[BaccaratBetTypes::BET_PLAYER])
            << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.tie, expected[BaccaratBetTypes::BET_TIE]) << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.total, expected[0] + expected[1] + expected[2]);
    }
}

TEST(ShoeOddsTest, HouseEdgeFollowsThePayoutsWhenTheShoeCanOnlyTie) {
    // Six cards of value 0: both hands end on 0, every round ties.
    const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound({6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(odds.tie, 720u);
    EXPECT_EQ(odds.total, 720u);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BaccaratBetTypes::BET_TIE), -8.0);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BaccaratBetTypes::BET_BANKER), 0.0);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BaccaratBetTypes::BET_PLAYER), 0.0);
}

TEST(ShoeOddsTest, RefusesShoesThatCannotBeCounted) {
    struct Case {
        Composition shoe;
        bool refused;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, true},  // five cards
        {{}, true},
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},             // exactly one round
        {{7, -1, 0, 0, 0, 0, 0, 0, 0, 0}, true},             // a negative count
        {{129, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},            // more tens and pictures than 8 decks
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 33}, true},             // more nines than 8 decks
        {{128, 32, 32, 32, 32, 32, 32, 32, 32, 32}, false},  // a full 8-deck shoe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!ShoeOdds::refusal(c.shoe).empty(), c.refused)
            << ::testing::PrintToString(c.shoe);
        if (c.refused) {
            EXPECT_EQ(ShoeOdds::nextRound(c.shoe).total, 0u);
        }
    }
}

TEST(ShoeOddsTest, CompositionFollowsTheCardsLeftInTheShoe) {
    testsupport::SeededRandom seeded(7);
    BaccaratDeck shoe(8);
    EXPECT_EQ(ShoeOdds::compositionOf(shoe), ShoeOdds::freshShoe(8));
    Composition expected = ShoeOdds::freshShoe(8);
    for (int i = 0; i < 250; ++i) --expected[shoe.DrawCard().BaccaratValue() % 10];
    EXPECT_EQ(ShoeOdds::compositionOf(shoe), expected);
    EXPECT_EQ(ShoeOdds::freshShoe(1), (Composition{16, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
}

}  // namespace
