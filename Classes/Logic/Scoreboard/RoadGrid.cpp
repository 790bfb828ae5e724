#include "Logic/Scoreboard/RoadGrid.h"

#include <cstddef>

void RoadGrid::reserve(int marks) {
    // No column left of the rightmost one is ever empty, so n marks are at most n columns wide.
    if (marks > 0) taken.reserve(static_cast<std::size_t>(marks) * ROWS);
}

void RoadGrid::clear() {
    taken.clear();
    last = {};
    streakColumn = 0;
    turned = false;
    empty = true;
}

bool RoadGrid::isTaken(Position cell) const {
    if (cell.column < 0 || cell.row < 0 || cell.row >= ROWS) return false;
    const std::size_t index =
        static_cast<std::size_t>(cell.column) * ROWS + static_cast<std::size_t>(cell.row);
    return index < taken.size() && taken[index] != 0;
}

void RoadGrid::take(Position cell) {
    const std::size_t index =
        static_cast<std::size_t>(cell.column) * ROWS + static_cast<std::size_t>(cell.row);
    if (index >= taken.size()) taken.resize((static_cast<std::size_t>(cell.column) + 1) * ROWS, 0);
    taken[index] = 1;
    last = cell;
}

RoadGrid::Position RoadGrid::place(bool startsStreak) {
    Position cell;
    if (empty) {
        empty = false;
        streakColumn = 0;
        turned = false;
    } else if (startsStreak) {
        cell.column = streakColumn + 1;
        while (isTaken(cell)) ++cell.column;
        streakColumn = cell.column;
        turned = false;
    } else if (const Position below{last.column, last.row + 1};
               !turned && below.row < ROWS && !isTaken(below)) {
        cell = below;
    } else {
        // Once a streak has turned it stays on its row, even where a shorter tail above
        // it would leave room to go down again.
        turned = true;
        cell = {last.column + 1, last.row};
        while (isTaken(cell)) ++cell.column;
    }
    take(cell);
    return cell;
}
