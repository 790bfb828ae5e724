// Lays a road's marks out on a board of six rows, the way live scoreboards do: a streak runs
// down its column and, when the cell below is past the last row or already taken, turns
// right along its row (the dragon tail). A new streak starts at the top of the column right
// of the previous streak's first cell, or of the first column after it whose top is free.
#pragma once

#include <cstdint>
#include <vector>

class RoadGrid {
  public:
    static constexpr int ROWS = 6;

    // A cell on the board, both from 0: columns left to right, rows top to bottom.
    struct Position {
        int column = 0;
        int row = 0;
        bool operator==(const Position&) const = default;
    };

    // Makes room for this many marks, so placing them allocates nothing.
    void reserve(int marks);
    // Empties the board and keeps its storage.
    void clear();
    // Places the next mark: the first of a new streak, or the next of the current one (the
    // very first mark always starts a streak) and returns its cell.
    Position place(bool startsStreak);

    bool isTaken(Position cell) const;
    // Columns from the first to the rightmost one holding a mark.
    int getColumns() const { return static_cast<int>(taken.size()) / ROWS; }

  private:
    void take(Position cell);

    std::vector<uint8_t> taken;  // column after column, ROWS cells each
    Position last;
    int streakColumn = 0;  // where the current streak's first cell is
    bool turned = false;   // the current streak runs right along its row
    bool empty = true;
};
