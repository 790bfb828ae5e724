/*
 * Turns a shoe's rounds into the bead road, the big road and the roads derived from it. Each round
 * adds a bead; a banker or player win also extends or starts a streak, and the streak lengths
 * decide the derived marks. Predictions use the same step and mark rules without changing
 * anything.
 */
#include "Logic/Scoreboard/RoadMap.h"

namespace {

bool takesBigRoadCell(Outcome winner) {
    return winner == Outcome::Banker || winner == Outcome::Player;
}

}  // namespace

// A round adds at most one entry to each list, so a shoe of up to ROUNDS_PER_SHOE rounds does not
// make them grow.
RoadMap::RoadMap() {
    beads.reserve(ROUNDS_PER_SHOE);
    bigRoad.reserve(ROUNDS_PER_SHOE);
    streaks.reserve(ROUNDS_PER_SHOE);
    bigRoadGrid.reserve(ROUNDS_PER_SHOE);
    for (DerivedRoad& road : derived) {
        road.marks.reserve(ROUNDS_PER_SHOE);
        road.cells.reserve(ROUNDS_PER_SHOE);
        road.grid.reserve(ROUNDS_PER_SHOE);
    }
}

void RoadMap::clear() {
    beads.clear();
    bigRoad.clear();
    streaks.clear();
    bigRoadGrid.clear();
    tiesBeforeFirstWin = 0;
    for (DerivedRoad& road : derived) {
        road.marks.clear();
        road.cells.clear();
        road.grid.clear();
    }
}

// Column and row are a streak's index and the depth in it, not board cells, so dragon tails do not
// matter. With streak lengths 3 and 2 and back 1, a new third streak compares 2 with 3 and gives
// Blue. In the second streak, row 1 gives Red, row 3 (just past the first streak's end) Blue, and
// row 4 Red again. No mark comes while there is no streak far enough back.
std::optional<RoadMap::Colour> RoadMap::derivedMark(int column, int row, int back) const {
    const auto lengthOf = [this](int c) { return streaks[static_cast<size_t>(c)].length; };
    if (row == 0) {
        if (column - 1 - back < 0) return std::nullopt;
        return lengthOf(column - 1) == lengthOf(column - 1 - back) ? Colour::Red : Colour::Blue;
    }
    if (column - back < 0) return std::nullopt;
    return row == lengthOf(column - back) ? Colour::Blue : Colour::Red;
}

void RoadMap::addDerivedMark(DerivedRoad& road, Colour colour) {
    const bool startsStreak = road.marks.empty() || road.marks.back() != colour;
    road.marks.push_back(colour);
    road.cells.push_back({colour, road.grid.place(startsStreak)});
}

// A streak's length before it grows is the next mark's depth from 0: after three wins the fourth
// sits at row 3.
RoadMap::Step RoadMap::stepFor(Outcome side) const {
    const int columns = static_cast<int>(streaks.size());
    if (columns > 0 && streaks.back().side == side)
        return {columns - 1, streaks.back().length, true};
    return {columns, 0, false};
}

RoadMap::Prediction RoadMap::predict(Outcome next) const {
    Prediction prediction;
    if (!takesBigRoadCell(next)) return prediction;
    const Step step = stepFor(next);
    // Kind 0 compares one streak back, kind 1 two, and so on.
    for (int kind = 0; kind < DERIVED_ROADS_COUNT; ++kind)
        prediction[kind] = derivedMark(step.column, step.row, kind + 1);
    return prediction;
}

void RoadMap::addRound(const RoundOutcome& outcome) {
    const int index = getRounds();
    beads.push_back({outcome, {index / ROWS, index % ROWS}});

    // A tie takes no big road cell and does not end a streak; it is counted on the latest win, or
    // kept aside until there is one.
    if (!takesBigRoadCell(outcome.winner)) {
        if (bigRoad.empty()) {
            ++tiesBeforeFirstWin;
        } else {
            ++bigRoad.back().ties;
        }
        return;
    }

    const Step step = stepFor(outcome.winner);
    // Marks only read finished columns, so they may be taken before the streak grows.
    for (int kind = 0; kind < DERIVED_ROADS_COUNT; ++kind)
        if (const auto mark = derivedMark(step.column, step.row, kind + 1))
            addDerivedMark(derived[kind], *mark);

    if (step.continues) {
        ++streaks.back().length;
    } else {
        // The size before the push below is the index of this streak's first big road cell.
        streaks.push_back({outcome.winner, 1, static_cast<int>(bigRoad.size())});
    }
    BigRoadCell cell;
    cell.outcome = outcome;
    // The first win takes over the ties that came before it.
    cell.ties = bigRoad.empty() ? tiesBeforeFirstWin : 0;
    cell.streak = step.column;
    cell.depth = step.row;
    cell.position = bigRoadGrid.place(!step.continues);
    bigRoad.push_back(cell);
}
