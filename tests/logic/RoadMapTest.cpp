// The scoreboard's roads: streaks, placement with the dragon tail, ties, pairs, the derived
// roads' marks from their first one on, and their predictions.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Logic/Scoreboard/RoadGrid.h"
#include "Logic/Scoreboard/RoadMap.h"
#include "Logic/Scoreboard/RoadText.h"

namespace {

using Position = RoadGrid::Position;

// Any letter but B and P keeps the default winner, which the bead plate test expects to be a tie
// for 'T'.
RoundOutcome outcomeOf(char letter) {
    RoundOutcome outcome;
    if (letter == 'B') outcome.winner = Outcome::Banker;
    if (letter == 'P') outcome.winner = Outcome::Player;
    return outcome;
}

// Spaces only group the letters for the reader. Any other character adds a round, so a stray one
// would count as a round too.
void feed(RoadMap& roads, const std::string& letters) {
    for (char letter : letters)
        if (letter != ' ') roads.addRound(outcomeOf(letter));
}

std::vector<Position> bigRoadPositions(const RoadMap& roads) {
    std::vector<Position> cells;
    for (const RoadMap::BigRoadCell& cell : roads.getBigRoad()) cells.push_back(cell.position);
    return cells;
}

std::vector<Position> derivedPositions(const RoadMap& roads, RoadMap::DerivedRoadKind kind) {
    std::vector<Position> cells;
    for (const RoadMap::DerivedCell& cell : roads.getDerivedCells(kind))
        cells.push_back(cell.position);
    return cells;
}

// Cells down one column from `from`, then right along the last row reached.
std::vector<Position> streak(Position from, int down, int right) {
    std::vector<Position> cells;
    for (int i = 0; i < down; ++i) cells.push_back({from.column, from.row + i});
    // Starts at 1 because the corner cell was already added on the way down. streak({1, 0}, 5, 2)
    // gives rows 0 to 4 of column 1, then (2, 4) and (3, 4).
    for (int i = 1; i <= right; ++i) cells.push_back({from.column + i, from.row + down - 1});
    return cells;
}

std::vector<Position> joined(std::initializer_list<std::vector<Position>> parts) {
    std::vector<Position> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One shoe and the text each road should give for it. Marks are R or B, oldest first. A prediction
// has one place for each derived road, in the order Big Eye Boy, small road, cockroach pig, with
// '-' where the next round would add no mark.
struct RoadCase {
    const char* rounds;
    const char* bigRoad;
    const char* bigEyeBoy;
    const char* smallRoad;
    const char* cockroachPig;
    const char* nextBanker;
    const char* nextPlayer;
};

// GoogleTest finds this by argument type, so it must stay in RoadCase's namespace. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << "rounds \"" << c.rounds << '"';
}

class RoadTextTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadTextTest, StreaksMarksAndPredictions) {
    const RoadCase& c = GetParam();
    RoadMap roads;
    feed(roads, c.rounds);
    EXPECT_EQ(RoadText::bigRoad(roads), c.bigRoad);
    EXPECT_EQ(RoadText::derivedMarks(roads, RoadMap::BIG_EYE_BOY), c.bigEyeBoy);
    EXPECT_EQ(RoadText::derivedMarks(roads, RoadMap::SMALL_ROAD), c.smallRoad);
    EXPECT_EQ(RoadText::derivedMarks(roads, RoadMap::COCKROACH_PIG), c.cockroachPig);
    EXPECT_EQ(RoadText::prediction(roads, Outcome::Banker), c.nextBanker);
    EXPECT_EQ(RoadText::prediction(roads, Outcome::Player), c.nextPlayer);
    EXPECT_EQ(RoadText::prediction(roads, Outcome::Tie), "---");
}

// Worked case "BBPB", with streaks of 2, 1 and 1. A further Banker win makes a second row in
// column 2: column 1 has a first row but no second, so Big Eye Boy gets B, while column 0 has
// both, so the small road gets R. A Player win opens column 3 instead: the two streaks before it
// are equal (1 and 1), giving R, but 1 against 2 gives B for the small road. The cockroach pig has
// nothing to compare with yet, hence "BR-" and "RB-".
INSTANTIATE_TEST_SUITE_P(
    Shoes, RoadTextTest,
    ::testing::Values(
        RoadCase{"", "", "", "", "", "---", "---"}, RoadCase{"TTT", "", "", "", "", "---", "---"},
        // Big Eye Boy's first mark can come from a second row of column 1 or a new column 2.
        RoadCase{"BP", "B1 P1", "", "", "", "R--", "B--"},
        RoadCase{"BPP", "B1 P2", "B", "", "", "B--", "R--"},
        RoadCase{"BBPB", "B2 P1 B1", "B", "", "", "BR-", "RB-"},
        RoadCase{"PPBPPPBBP", "P2 B1 P3 B2 P1", "BBRBRB", "RBBBB", "RR", "BBR", "RRB"},
        RoadCase{"BBPBBPPPBTB", "B2 P1 B2 P3 B2", "BBBRBBR", "RRBRBR", "RBBB", "RBR", "BRB"},
        // Ties change no road.
        RoadCase{"TBBTPBTBPPTPBTTB", "B2 P1 B2 P3 B2", "BBBRBBR", "RRBRBR", "RBBB", "RBR", "BRB"},
        // A long streak keeps its logical length whatever the dragon tail does.
        RoadCase{"PPPPPPPP", "P8", "", "", "", "---", "---"},
        RoadCase{"BPBPBPBPBP", "B1 P1 B1 P1 B1 P1 B1 P1 B1 P1", "RRRRRRRR", "RRRRRRR", "RRRRRR",
                 "RRR", "BBB"}));

TEST(RoadMapTest, BigRoadTurnsRightAtTheBottomAndUnderAnEarlierTail) {
    RoadMap roads;
    feed(roads, "PPPPPPPP BBBBBBB PPPPPP");
    // The first streak runs off the bottom row; the second meets its tail one row higher,
    // and the third meets the second's.
    EXPECT_EQ(bigRoadPositions(roads),
              joined({streak({0, 0}, 6, 2), streak({1, 0}, 5, 2), streak({2, 0}, 4, 2)}));
    // Tails count as columns: the third streak ends at (4, 3), so three streaks fill five columns.
    EXPECT_EQ(roads.getBigRoadColumns(), 5);
    EXPECT_EQ(RoadText::bigRoad(roads), "P8 B7 P6");
    const auto streaks = roads.getStreaks();
    ASSERT_EQ(streaks.size(), 3u);
    // Cells are numbered over the whole road in playing order. The first streak holds cells 0 to
    // 7, so the second starts at 8 and its seventh and last is 14. Depth counts from 0 along the
    // streak, not by row: that cell has depth 6 but lies at (3, 4).
    EXPECT_EQ(streaks[1].firstCell, 8);
    EXPECT_EQ(roads.getBigRoad()[14].streak, 1);
    EXPECT_EQ(roads.getBigRoad()[14].depth, 6);
}

TEST(RoadGridTest, StaircaseOfTailsPushesANewStreakPastTakenTops) {
    RoadGrid grid;
    std::vector<Position> placed;
    // place(true) opens a streak and place(false) continues it. Each length from 8 down to 3 is
    // one shorter than the last, so each streak turns one row higher and still has two cells of
    // tail.
    for (int length : {8, 7, 6, 5, 4, 3, 1})
        for (int i = 0; i < length; ++i) placed.push_back(grid.place(i == 0));
    // The sixth streak is blocked below its first cell and runs along the top row, so the
    // seventh starts right of that tail instead of right of the sixth's first cell.
    EXPECT_EQ(placed, joined({streak({0, 0}, 6, 2),
                              streak({1, 0}, 5, 2),
                              streak({2, 0}, 4, 2),
                              streak({3, 0}, 3, 2),
                              streak({4, 0}, 2, 2),
                              streak({5, 0}, 1, 2),
                              {{8, 0}}}));
    // (7, 0) is the end of the sixth streak's tail, and (7, 1) is free because the fifth's stops
    // at (6, 1). Row 6 lies below the bottom row, and asking about it must simply give false.
    EXPECT_TRUE(grid.isTaken({7, 0}));
    EXPECT_FALSE(grid.isTaken({7, 1}));
    EXPECT_FALSE(grid.isTaken({0, 6}));
    EXPECT_EQ(grid.getColumns(), 9);

    grid.clear();
    EXPECT_EQ(grid.getColumns(), 0);
    // Continuing a streak on an empty grid has no cell to go on from, so it must start at the top
    // left like a new one.
    EXPECT_EQ(grid.place(false), (Position{0, 0}));
}

TEST(RoadGridTest, ATurnedStreakStaysOnItsRowPastAShorterTail) {
    RoadGrid grid;
    std::vector<Position> placed;
    // The third streak needs eight cells to show this. With six, as in the staircase, it would end
    // at (4, 3), before it had to choose between going down to (4, 4) and going right.
    for (int length : {8, 7, 8})
        for (int i = 0; i < length; ++i) placed.push_back(grid.place(i == 0));
    // Under (4, 3) the second streak's tail has ended, yet the third goes on to the right.
    EXPECT_EQ(placed, joined({streak({0, 0}, 6, 2), streak({1, 0}, 5, 2), streak({2, 0}, 4, 4)}));
}

TEST(RoadMapTest, DerivedRoadsStartNewColumnsOnAChangeOfColourAndTailToo) {
    RoadMap roads;
    feed(roads, "BPBPBPBPBP");
    // Ten streaks of one give only R marks, so each road is one long streak. Big Eye Boy starts
    // with the third streak and has 8 marks (6 down, 2 right), the small road with the fourth and
    // has 7, the cockroach pig with the fifth and has 6, which just fill the column.
    EXPECT_EQ(derivedPositions(roads, RoadMap::BIG_EYE_BOY), streak({0, 0}, 6, 2));
    EXPECT_EQ(derivedPositions(roads, RoadMap::SMALL_ROAD), streak({0, 0}, 6, 1));
    EXPECT_EQ(derivedPositions(roads, RoadMap::COCKROACH_PIG), streak({0, 0}, 6, 0));

    RoadMap mixed;
    feed(mixed, "PPBPPPBBP");  // Big Eye Boy B B R B R B
    EXPECT_EQ(derivedPositions(mixed, RoadMap::BIG_EYE_BOY),
              (std::vector<Position>{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    // Six marks take five columns because only the first two share a colour.
    EXPECT_EQ(mixed.getDerivedColumns(RoadMap::BIG_EYE_BOY), 5);
    const auto marks = mixed.getDerivedMarks(RoadMap::BIG_EYE_BOY);
    const auto cells = mixed.getDerivedCells(RoadMap::BIG_EYE_BOY);
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(cells.size(), marks.size());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].colour, marks[i]) << i;
}

TEST(RoadMapTest, TiesSitOnTheLatestCellAndBeforeTheFirstWinOnTheFirst) {
    RoadMap roads;
    feed(roads, "TTBTPTT");
    EXPECT_EQ(roads.getTiesBeforeFirstWin(), 2);
    const auto cells = roads.getBigRoad();
    ASSERT_EQ(cells.size(), 2u);
    // Two ties before the first win plus the one after it. The leading ties are thus in this count
    // as well as in getTiesBeforeFirstWin, so adding the two would count them twice.
    EXPECT_EQ(cells[0].ties, 3);
    EXPECT_EQ(cells[1].ties, 2);

    RoadMap onlyTies;
    feed(onlyTies, "TT");
    EXPECT_TRUE(onlyTies.getBigRoad().empty());
    EXPECT_EQ(onlyTies.getTiesBeforeFirstWin(), 2);
}

TEST(RoadMapTest, BeadPlateFillsColumnsOfSixWithEveryRoundAndItsPairs) {
    RoadMap roads;
    for (int i = 0; i < 8; ++i) {
        RoundOutcome outcome = outcomeOf("BPTBPTBP"[i]);
        outcome.bankerPair = i == 3;
        outcome.playerPair = i == 4 || i == 7;
        outcome.natural = i == 2;
        roads.addRound(outcome);
    }
    const auto beads = roads.getBeadPlate();
    ASSERT_EQ(beads.size(), 8u);
    EXPECT_EQ(roads.getRounds(), 8);
    // Bead i lies in column i / 6 and row i % 6, so bead 5 ends the first column and bead 7 is at
    // (1, 1).
    EXPECT_EQ(beads[5].position, (Position{0, 5}));
    EXPECT_EQ(beads[6].position, (Position{1, 0}));
    EXPECT_EQ(beads[7].position, (Position{1, 1}));
    EXPECT_EQ(beads[2].outcome.winner, Outcome::Tie);
    EXPECT_TRUE(beads[2].outcome.natural);
    EXPECT_TRUE(beads[3].outcome.bankerPair);
    // The big road keeps the pair dots of its wins.
    const auto cells = roads.getBigRoad();
    // Ties take no cell here, so the indices shift against the beads: rounds 0, 1, 3, 4, 6 and 7
    // become cells 0 to 5. The pairs of rounds 3, 4 and 7 are therefore looked up in cells 2, 3
    // and 5.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_TRUE(cells[2].outcome.bankerPair);
    EXPECT_TRUE(cells[3].outcome.playerPair);
    EXPECT_TRUE(cells[5].outcome.playerPair);
    EXPECT_FALSE(cells[4].outcome.playerPair || cells[4].outcome.bankerPair);
}

// A prediction is exactly what the round it predicts adds, over a long seeded shoe.
TEST(RoadMapTest, PredictionsMatchTheMarksTheNextRoundAdds) {
    RoadMap roads;
    uint32_t state = 12345;
    for (int round = 0; round < 400; ++round) {
        // Unsigned arithmetic wraps at 32 bits by definition, so every platform plays the same
        // shoe. The letter is drawn from the upper bits because the low bits of such a generator
        // repeat quickly. Of nine letters four are B, four P and one T.
        state = state * 1664525u + 1013904223u;
        const char letter = "BBBBPPPPT"[(state >> 16) % 9];
        const RoundOutcome outcome = outcomeOf(letter);
        // The prediction and the mark counts must both be taken before addRound changes the roads.
        const RoadMap::Prediction predicted = roads.predict(outcome.winner);
        std::vector<size_t> before;
        for (int kind = 0; kind < RoadMap::DERIVED_ROADS_COUNT; ++kind)
            before.push_back(roads.getDerivedMarks(RoadMap::DerivedRoadKind(kind)).size());
        roads.addRound(outcome);
        for (int kind = 0; kind < RoadMap::DERIVED_ROADS_COUNT; ++kind) {
            const auto marks = roads.getDerivedMarks(RoadMap::DerivedRoadKind(kind));
            // An empty prediction must mean no new mark, which also covers ties. Stopping here on
            // a mismatch keeps back() below from reading an empty list.
            ASSERT_EQ(marks.size(), before[kind] + (predicted[kind] ? 1 : 0)) << round;
            if (predicted[kind]) {
                EXPECT_EQ(marks.back(), *predicted[kind]) << round;
            }
        }
    }
}

TEST(RoadMapTest, ClearStartsANewShoeThatReadsLikeAFreshOne) {
    RoadMap used;
    // This shoe has a tie before its first win and a Banker streak of seven, long enough to leave
    // a tail, so clear has leading ties and turned cells to remove.
    feed(used, "TBBPPPBTPPBBBBBBBPB");
    used.clear();
    EXPECT_EQ(used.getRounds(), 0);
    EXPECT_EQ(used.getTiesBeforeFirstWin(), 0);
    EXPECT_EQ(used.getBigRoadColumns(), 0);
    feed(used, "PPBPPPBBP");
    RoadMap fresh;
    feed(fresh, "PPBPPPBBP");
    // Positions are compared as well as letters: a cell left taken from the old shoe could move a
    // streak without changing the text of any road.
    EXPECT_EQ(bigRoadPositions(used), bigRoadPositions(fresh));
    for (int kind = 0; kind < RoadMap::DERIVED_ROADS_COUNT; ++kind) {
        const auto k = RoadMap::DerivedRoadKind(kind);
        EXPECT_EQ(RoadText::derivedMarks(used, k), RoadText::derivedMarks(fresh, k));
        EXPECT_EQ(derivedPositions(used, k), derivedPositions(fresh, k));
    }
}

}  // namespace
