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
Outcome playSix(const std::array<int, 6>& v) {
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
            ++wins[static_cast<std::size_t>(playSix(six))];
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
    EXPECT_NEAR(odds.probability(Outcome::Banker), 0.458597, 1e-6);
    EXPECT_NEAR(odds.probability(Outcome::Player), 0.446247, 1e-6);
    EXPECT_NEAR(odds.probability(Outcome::Tie), 0.095156, 1e-6);
    // The house edges every table guide quotes for eight decks.
    EXPECT_NEAR(odds.houseEdge(BetAreas::BET_BANKER), 0.010579, 1e-6);
    EXPECT_NEAR(odds.houseEdge(BetAreas::BET_PLAYER), 0.012351, 1e-6);
    EXPECT_NEAR(odds.houseEdge(BetAreas::BET_TIE), 0.143596, 1e-6);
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
        EXPECT_EQ(odds.banker, expected[static_cast<std::size_t>(Outcome::Banker)])
            << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.player, expected[static_cast<std::size_t>(Outcome::Player)])
            << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.tie, expected[static_cast<std::size_t>(Outcome::Tie)])
            << ::testing::PrintToString(shoe);
        EXPECT_EQ(odds.total, expected[0] + expected[1] + expected[2]);
    }
}

// What one ordered six-card deal of ranks (index 0 the ace) counts towards.
struct RankTally {
    std::array<uint64_t, 3> wins{};
    uint64_t playerPair = 0, bankerPair = 0, bankerSix = 0, total = 0;
};

RankTally dealEveryRankSequence(const ShoeOdds::RankComposition& shoe) {
    std::vector<int> cards;
    for (int r = 0; r < 13; ++r)
        for (int i = 0; i < shoe[r]; ++i) cards.push_back(r);
    RankTally tally;
    std::vector<bool> used(cards.size());
    std::array<int, 6> six{};
    auto deal = [&](auto&& self, int depth) -> void {
        if (depth == 6) {
            std::array<int, 6> points{};
            for (int i = 0; i < 6; ++i) points[i] = six[i] < 9 ? six[i] + 1 : 0;
            const Outcome winner = playSix(points);
            ++tally.wins[static_cast<std::size_t>(winner)];
            ++tally.total;
            tally.playerPair += six[0] == six[2];
            tally.bankerPair += six[1] == six[3];
            // The Banker's final total, dealt again by hand.
            int player = (points[0] + points[2]) % 10, banker = (points[1] + points[3]) % 10;
            if (!BaccaratRules::isNatural(player) && !BaccaratRules::isNatural(banker)) {
                if (BaccaratRules::playerDrawsThirdCard(player)) {
                    if (BaccaratRules::bankerDrawsAfterPlayerDrew(banker, points[4]))
                        banker = (banker + points[5]) % 10;
                } else if (BaccaratRules::bankerDrawsAfterPlayerStood(banker)) {
                    banker = (banker + points[4]) % 10;
                }
            }
            tally.bankerSix += winner == Outcome::Banker && banker == 6;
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
    return tally;
}

TEST(ShoeOddsTest, SmallShoesByRankMatchDealingEverySequence) {
    const ShoeOdds::RankComposition shoes[] = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // one of each rank: no pair possible
        {2, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 2},  // sixes, a ten and kings: Banker sixes
        {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 3},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2},  // tens and pictures: pairs, never ten-king
        {0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // small cards: every hand draws
        {1, 0, 0, 1, 2, 0, 1, 0, 1, 0, 2, 0, 0},
    };
    for (const ShoeOdds::RankComposition& shoe : shoes) {
        SCOPED_TRACE(::testing::PrintToString(shoe));
        const RankTally expected = dealEveryRankSequence(shoe);
        const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(shoe);
        EXPECT_TRUE(odds.ranksKnown);
        EXPECT_EQ(odds.player, expected.wins[0]);
        EXPECT_EQ(odds.banker, expected.wins[1]);
        EXPECT_EQ(odds.tie, expected.wins[2]);
        EXPECT_EQ(odds.total, expected.total);
        EXPECT_EQ(odds.playerPair, expected.playerPair);
        EXPECT_EQ(odds.bankerPair, expected.bankerPair);
        EXPECT_EQ(odds.bankerSix, expected.bankerSix);
        // The same shoe by point value wins the same way.
        const ShoeOdds::NextRoundOdds byPoints = ShoeOdds::nextRound(pointCountsOf(shoe));
        EXPECT_EQ(byPoints.banker, odds.banker);
        EXPECT_EQ(byPoints.player, odds.player);
        EXPECT_FALSE(byPoints.ranksKnown);
    }
}

TEST(ShoeOddsTest, EveryAreaHasItsChanceAndEdgeUnderBothRules) {
    const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(ShoeOdds::freshRanks(8));
    EXPECT_EQ(odds.playerPair, 373'374'329'013'504ull);
    EXPECT_EQ(odds.bankerPair, 373'374'329'013'504ull);
    EXPECT_EQ(odds.bankerSix, 269'232'304'455'680ull);
    // The first count is the one a points-only count gives.
    EXPECT_EQ(odds.banker, 2'292'252'566'437'888ull);
    struct Case {
        BetArea area;
        TableRules rules;
        double chance, edge;
    };
    const auto S = TableRules::Standard;
    const auto N = TableRules::NoCommission;
    const Case cases[] = {
        {BetAreas::BET_PLAYER, S, 0.446247, 0.012351},
        {BetAreas::BET_BANKER, S, 0.458597, 0.010579},
        {BetAreas::BET_TIE, S, 0.095156, 0.143596},
        {BetAreas::BET_PLAYER_PAIR, S, 0.074699, 0.103614},
        {BetAreas::BET_BANKER_PAIR, N, 0.074699, 0.103614},
        {BetAreas::BET_PLAYER, N, 0.446247, 0.012351},
        {BetAreas::BET_BANKER, N, 0.458597, 0.014582},  // a six pays half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BaccaratRules::betArea(c.area).name);
        EXPECT_NEAR(odds.winChance(c.area, c.rules), c.chance, 1e-6);
        EXPECT_NEAR(odds.houseEdge(c.area, c.rules), c.edge, 1e-6);
    }
}

TEST(ShoeOddsTest, RankCountsFollowThePlainAndTheStackedShoe) {
    testsupport::SeededRandom seeded(11);
    BaccaratDeck shoe(8);
    EXPECT_EQ(ShoeOdds::rankCompositionOf(shoe), ShoeOdds::freshRanks(8));
    ShoeOdds::RankComposition expected = ShoeOdds::freshRanks(8);
    // Across the shoe's reshuffle at half way, the counts follow every card drawn.
    for (int i = 0; i < 300; ++i) --expected[static_cast<std::size_t>(rankIndex(shoe.DrawCard()))];
    EXPECT_TRUE(shoe.isReshuffled());
    EXPECT_EQ(ShoeOdds::rankCompositionOf(shoe), expected);
    EXPECT_EQ(pointCountsOf(shoe.getRankCounts()), shoe.getPointCounts());
}

TEST(ShoeOddsTest, HouseEdgeFollowsThePayoutsWhenTheShoeCanOnlyTie) {
    // Six cards of value 0: both hands end on 0, every round ties.
    const ShoeOdds::NextRoundOdds odds =
        ShoeOdds::nextRound(Composition{6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(odds.tie, 720u);
    EXPECT_EQ(odds.total, 720u);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BetAreas::BET_TIE), -8.0);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BetAreas::BET_BANKER), 0.0);
    EXPECT_DOUBLE_EQ(odds.houseEdge(BetAreas::BET_PLAYER), 0.0);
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
