// The five roads of a baccarat scoreboard, fed one round at a time for the current shoe: the
// bead plate, the big road and the three roads derived from it (Big Eye Boy, Small Road,
// Cockroach Pig), with the derived roads' next marks for a Banker or a Player round.
//
// Everything is kept ready to draw: cells carry their board position, storage is reserved for
// a whole shoe, and clear() keeps it, so feeding a shoe again allocates nothing.
//
//   RoadMap roads;
//   roads.addRound(outcome);  // once per round, after its outcome is shown
//   for (const RoadMap::BigRoadCell& cell : roads.getBigRoad()) draw(cell.position, ...);
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Logic/Scoreboard/RoadGrid.h"
#include "Logic/Scoreboard/RoundOutcome.h"

class RoadMap {
  public:
    using Position = RoadGrid::Position;
    static constexpr int ROWS = RoadGrid::ROWS;
    // Rounds in the longest shoe: 416 cards, at least 4 a round, 6 needed to start one.
    static constexpr int ROUNDS_PER_SHOE = (416 - 6) / 4 + 1;

    // Derived roads, each comparing the big road with itself n = kind + 1 columns back.
    enum DerivedRoadKind : int { BIG_EYE_BOY = 0, SMALL_ROAD = 1, COCKROACH_PIG = 2 };
    static constexpr int DERIVED_ROADS_COUNT = 3;

    // On the derived roads red means the big road repeats itself, blue that it chops.
    enum class Colour : uint8_t { Red, Blue };

    // One round on the bead plate: six rows, filled top to bottom, then left to right.
    struct BeadCell {
        RoundOutcome outcome;
        Position position;
    };

    // One Banker or Player win on the big road. Ties are counted on the latest cell (those
    // before the first win on the first cell).
    struct BigRoadCell {
        RoundOutcome outcome;  // winner is Banker or Player
        int ties = 0;
        int streak = 0;  // logical column: the streak this win belongs to
        int depth = 0;   // its place in the streak, 0 for the first
        Position position;
    };

    // A logical column of the big road, before any dragon tail.
    struct Streak {
        Outcome side = Outcome::Banker;
        int length = 0;
        int firstCell = 0;  // index in getBigRoad()
    };

    struct DerivedCell {
        Colour colour = Colour::Red;
        Position position;
    };

    // The next mark of each derived road, by DerivedRoadKind; empty where a road would add none.
    using Prediction = std::array<std::optional<Colour>, DERIVED_ROADS_COUNT>;

    RoadMap();

    // Starts over for a new shoe.
    void clear();
    void addRound(const RoundOutcome& outcome);

    int getRounds() const { return static_cast<int>(beads.size()); }
    std::span<const BeadCell> getBeadPlate() const { return beads; }
    std::span<const BigRoadCell> getBigRoad() const { return bigRoad; }
    std::span<const Streak> getStreaks() const { return streaks; }
    // Ties so far while no side has won yet; once one has, they are on the first cell too.
    int getTiesBeforeFirstWin() const { return tiesBeforeFirstWin; }
    int getBigRoadColumns() const { return bigRoadGrid.getColumns(); }

    std::span<const Colour> getDerivedMarks(DerivedRoadKind kind) const {
        return derived[kind].marks;
    }
    std::span<const DerivedCell> getDerivedCells(DerivedRoadKind kind) const {
        return derived[kind].cells;
    }
    int getDerivedColumns(DerivedRoadKind kind) const { return derived[kind].grid.getColumns(); }

    // What the derived roads would show next if the next round were won by this side; a tie
    // adds nothing, so it predicts nothing.
    Prediction predict(Outcome next) const;

  private:
    struct DerivedRoad {
        std::vector<Colour> marks;
        std::vector<DerivedCell> cells;
        RoadGrid grid;
    };

    // Where a win of this side would go on the big road's logical columns.
    struct Step {
        int column = 0;
        int row = 0;
        bool continues = false;  // the win lengthens the last streak
    };
    Step stepFor(Outcome side) const;
    // The mark a win at logical column `column` and row `row` gives on the road that looks
    // `back` columns back.
    std::optional<Colour> derivedMark(int column, int row, int back) const;
    void addDerivedMark(DerivedRoad& road, Colour colour);

    std::vector<BeadCell> beads;
    std::vector<BigRoadCell> bigRoad;
    std::vector<Streak> streaks;
    RoadGrid bigRoadGrid;
    int tiesBeforeFirstWin = 0;
    std::array<DerivedRoad, DERIVED_ROADS_COUNT> derived;
};
