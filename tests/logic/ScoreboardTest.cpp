// The scoreboard of a shoe: what a round's cards say about it, and the shoe's counts, cards
// left, mid-shoe reshuffle and odds as real rounds are dealt.
#include <gtest/gtest.h>

#include <vector>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "TestSupport.h"

namespace {

using V = CardObject::CardValue;

std::vector<CardObject> cardsOf(std::initializer_list<V> values) {
    std::vector<CardObject> cards;
    int suit = 0;
    for (V value : values) cards.emplace_back(suit++ % 4, value);
    return cards;
}

TEST(RoundOutcomeTest, ReadsWinnerPairsAndNaturalFromTheHands) {
    using C = CardObject;
    struct Case {
        std::vector<CardObject> player, banker;
        RoundOutcome expected;
    };
    const Case cases[] = {
        // A pair of fives draws to 9; a ten and a king are no pair, though both count 0.
        {cardsOf({C::VALUE_5, C::VALUE_5, C::VALUE_9}),
         cardsOf({C::VALUE_10, C::VALUE_KING, C::VALUE_7}),
         {Outcome::Player, true, false, false}},
        // Natural 8 against natural 9.
        {cardsOf({C::VALUE_4, C::VALUE_4}),
         cardsOf({C::VALUE_9, C::VALUE_KING}),
         {Outcome::Banker, true, false, true}},
        // Pairs on both sides, and a tie.
        {cardsOf({C::VALUE_10, C::VALUE_10, C::VALUE_3}),
         cardsOf({C::VALUE_QUEEN, C::VALUE_QUEEN, C::VALUE_3}),
         {Outcome::Tie, true, true, false}},
        // Eight points in three cards is no natural; a pair after the first two cards is no pair.
        {cardsOf({C::VALUE_2, C::VALUE_3, C::VALUE_3}),
         cardsOf({C::VALUE_7, C::VALUE_KING}),
         {Outcome::Player, false, false, false}},
        // Only the Banker's first two cards make the natural.
        {cardsOf({C::VALUE_ACE, C::VALUE_3}),
         cardsOf({C::VALUE_ACE, C::VALUE_8}),
         {Outcome::Banker, false, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundOutcome::fromHands(c.player, c.banker), c.expected);
}

// Deals one round from the shoe by the drawing rules.
RoundOutcome dealRound(BaccaratDeck& shoe) {
    std::vector<CardObject> player, banker;
    for (int i = 0; i < 2; ++i) {
        player.push_back(shoe.DrawCard());
        banker.push_back(shoe.DrawCard());
    }
    const int p = BaccaratRules::handPoints(player), b = BaccaratRules::handPoints(banker);
    if (!BaccaratRules::isNatural(p) && !BaccaratRules::isNatural(b)) {
        if (BaccaratRules::playerDrawsThirdCard(p)) {
            player.push_back(shoe.DrawCard());
            if (BaccaratRules::bankerDrawsAfterPlayerDrew(b, player.back().BaccaratValue()))
                banker.push_back(shoe.DrawCard());
        } else if (BaccaratRules::bankerDrawsAfterPlayerStood(b)) {
            banker.push_back(shoe.DrawCard());
        }
    }
    return RoundOutcome::fromHands(player, banker);
}

uint64_t sixCardSequences(uint64_t cards) {
    uint64_t total = 1;
    for (uint64_t k = 0; k < 6; ++k) total *= cards - k;
    return total;
}

TEST(ScoreboardTest, AWholeShoeCountsEveryRoundAndMarksTheReshuffle) {
    testsupport::SeededRandom seeded(3);
    BaccaratDeck shoe(8);
    Scoreboard board;
    board.startShoe(shoe);
    EXPECT_EQ(board.getStatistics().cardsLeft, 416);
    EXPECT_EQ(board.getOdds().banker, 2'292'252'566'437'888ull);
    EXPECT_FALSE(board.getStatistics().reshuffleRound);

    int bankerWins = 0, playerWins = 0, ties = 0, bankerPairs = 0, playerPairs = 0, naturals = 0;
    int reshuffleRound = 0;
    while (shoe.CanPlay()) {
        const int leftBefore = shoe.getCardsCount();
        const uint64_t revision = board.getRevision();
        const RoundOutcome outcome = dealRound(shoe);
        bankerWins += outcome.winner == Outcome::Banker;
        playerWins += outcome.winner == Outcome::Player;
        ties += outcome.winner == Outcome::Tie;
        bankerPairs += outcome.bankerPair;
        playerPairs += outcome.playerPair;
        naturals += outcome.natural;
        board.addRound(outcome, shoe);
        if (leftBefore >= 208 && shoe.getCardsCount() < 208 && reshuffleRound == 0)
            reshuffleRound = board.getStatistics().rounds;
        EXPECT_NE(board.getRevision(), revision);
        EXPECT_EQ(board.getStatistics().cardsLeft, shoe.getCardsCount());
        EXPECT_EQ(board.getOdds().total, sixCardSequences(shoe.getCardsCount()));
    }
    const ShoeStatistics& stats = board.getStatistics();
    EXPECT_GT(stats.rounds, 60);
    EXPECT_EQ(stats.rounds, board.getRoads().getRounds());
    EXPECT_EQ(stats.bankerWins, bankerWins);
    EXPECT_EQ(stats.playerWins, playerWins);
    EXPECT_EQ(stats.ties, ties);
    EXPECT_EQ(stats.bankerPairs, bankerPairs);
    EXPECT_EQ(stats.playerPairs, playerPairs);
    EXPECT_EQ(stats.naturals, naturals);
    EXPECT_GT(naturals, 0);
    EXPECT_DOUBLE_EQ(
        stats.share(Outcome::Banker) + stats.share(Outcome::Player) + stats.share(Outcome::Tie),
        1.0);
    // The reshuffle comes with the 209th card, in the round that deals it.
    ASSERT_TRUE(stats.reshuffleRound);
    EXPECT_EQ(*stats.reshuffleRound, reshuffleRound);
    EXPECT_EQ(stats.cardsDealtBeforeReshuffle, 208);

    BaccaratDeck next(8);
    board.startShoe(next);
    EXPECT_EQ(board.getStatistics().rounds, 0);
    EXPECT_EQ(board.getStatistics().cardsLeft, 416);
    EXPECT_FALSE(board.getStatistics().reshuffleRound);
    EXPECT_EQ(board.getRoads().getRounds(), 0);
    EXPECT_TRUE(board.getRoads().getBigRoad().empty());
}

TEST(ScoreboardTest, SharesCountTiesAmongAllRounds) {
    testsupport::SeededRandom seeded(1);
    BaccaratDeck shoe(1);
    Scoreboard board;
    board.startShoe(shoe);
    EXPECT_DOUBLE_EQ(board.getStatistics().share(Outcome::Banker), 0.0);
    for (auto winner : {Outcome::Banker, Outcome::Banker, Outcome::Player, Outcome::Tie})
        board.addRound({winner, false, false, false}, shoe);
    const ShoeStatistics& stats = board.getStatistics();
    EXPECT_DOUBLE_EQ(stats.share(Outcome::Banker), 0.5);
    EXPECT_DOUBLE_EQ(stats.share(Outcome::Player), 0.25);
    EXPECT_DOUBLE_EQ(stats.share(Outcome::Tie), 0.25);
    EXPECT_EQ(stats.cardsLeft, 52);
}

// The board keeps exactly one shoe back: a shoe's roads and counts stay viewable as the last
// shoe while the next one is played and go only when that one ends and takes their place.
TEST(ScoreboardTest, KeepsTheLastShoeUntilTheNextOneEnds) {
    testsupport::SeededRandom seeded(5);
    BaccaratDeck shoe(1);
    Scoreboard board;
    board.startShoe(shoe);
    EXPECT_FALSE(board.hasLastShoe());
    EXPECT_EQ(board.getLastRoads().getRounds(), 0);

    struct ShoeRounds {
        std::vector<Outcome> winners;
    };
    const ShoeRounds shoes[] = {
        {{Outcome::Banker, Outcome::Banker, Outcome::Player}},
        {{Outcome::Tie, Outcome::Player}},
        {{Outcome::Player, Outcome::Player, Outcome::Player, Outcome::Banker}},
    };
    const ShoeRounds* previous = nullptr;
    for (const ShoeRounds& played : shoes) {
        for (Outcome winner : played.winners) {
            board.addRound({winner, winner == Outcome::Banker, false, false}, shoe);
            // Playing this shoe leaves the last one as it ended.
            if (previous) {
                ASSERT_TRUE(board.hasLastShoe());
                EXPECT_EQ(board.getLastStatistics().rounds, int(previous->winners.size()));
            } else {
                EXPECT_FALSE(board.hasLastShoe());
            }
        }
        const int ended = board.getStatistics().rounds;
        const int bigRoadCells = int(board.getRoads().getBigRoad().size());
        const int bankerPairs = board.getStatistics().bankerPairs;
        BaccaratDeck next(1);
        board.startShoe(next);
        ASSERT_TRUE(board.hasLastShoe());
        EXPECT_EQ(board.getLastStatistics().rounds, ended);
        EXPECT_EQ(board.getLastRoads().getRounds(), ended);
        EXPECT_EQ(int(board.getLastRoads().getBigRoad().size()), bigRoadCells);
        EXPECT_EQ(board.getLastStatistics().bankerPairs, bankerPairs);
        for (int i = 0; i < ended; ++i)
            EXPECT_EQ(board.getLastRoads().getBeadPlate()[std::size_t(i)].outcome.winner,
                      played.winners[std::size_t(i)]);
        EXPECT_EQ(board.getRoads().getRounds(), 0) << "the new shoe starts empty";
        previous = &played;
    }

    // A shoe replaced before its first round is no shoe that ended: the last one stays.
    const uint64_t revision = board.getRevision();
    BaccaratDeck unplayed(1);
    board.startShoe(unplayed);
    EXPECT_EQ(board.getLastStatistics().rounds, 4);
    EXPECT_EQ(board.getLastRoads().getBeadPlate().back().outcome.winner, Outcome::Banker);
    EXPECT_NE(board.getRevision(), revision);
}

}  // namespace
