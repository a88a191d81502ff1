// SPDX-License-Identifier: MIT
#pragma once
// The rules of the board on plain colours: a 10 x 10 grid (row 0 at the bottom, column 0 on
// the left) of colours 1..5, 0 for an empty cell. The group of a cell in the sweep order in
// which its tiles pop, the removal of tiles with gravity and column closing (reporting where
// each tile went, so a view can animate it), the level-end test and the tile count. Nothing
// here draws, plays, stores or draws random numbers: the board node keeps its tiles in step
// with a Grid, and the solver and the tests use it alone.

#include <cstdint>
#include <functional>
#include <vector>

#include "Board/Scoring.h"

namespace board {

constexpr int kRows = 10;
constexpr int kCols = 10;
constexpr int kCells = kRows * kCols;
constexpr int kColors = 5;

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell& o) const { return row == o.row && col == o.col; }
    bool operator!=(const Cell& o) const { return !(*this == o); }
};

/// Where one tile went in a removal or a shuffle: from its cell before to its cell after.
/// A tile that fell (its row changed) may also have moved left (its column changed) when
/// empty columns closed.
struct TileMove {
    Cell from;
    Cell to;
};

/// A group of two or more same-coloured tiles touching along edges.
struct Group {
    Cell first;  ///< its first cell in row-major order (row 0 first, then column 0 first)
    int size = 0;
    int color = 0;
};

class Grid {
public:
    static constexpr int kMaxGroups = kCells / 2;

    /// An empty grid.
    Grid() = default;
    /// One character per cell, row 0 first and column 0 first within a row ('0' empty,
    /// '1'..'5' a colour), as the saved board; any other character is an empty cell.
    static Grid FromText(const char* text100);

    /// The colour at (row, col); 0 when the cell is empty or outside the grid.
    int color(int row, int col) const { return inside(row, col) ? m_cells[col][row] : 0; }
    bool occupied(int row, int col) const { return color(row, col) != 0; }
    /// Sets a cell; 0 empties it. Outside the grid, or a colour outside 0..5, does nothing.
    void setColor(int row, int col, int color);
    static bool inside(int row, int col) {
        return row >= 0 && row < kRows && col >= 0 && col < kCols;
    }

    /// The group of (row, col) in the order in which the board selects and pops it: cells
    /// are swept in ascending row * 100 + col, each visit looking above, below, left and
    /// right; cells found behind the cursor wait for the next sweep. `out` is replaced;
    /// empty for an empty cell, one cell for a tile with no same-coloured neighbour.
    void groupInSweepOrder(int row, int col, std::vector<Cell>& out) const;
    /// The number of tiles in the group of (row, col); 0 for an empty cell.
    int groupSize(int row, int col) const;

    /// Every group of two or more tiles, in the row-major order of their first cells;
    /// returns how many were written.
    int groups(Group (&out)[kMaxGroups]) const;
    /// Eliminates the group of (row, col), then gravity and column closing; returns its
    /// points. A cell without a group of two or more changes nothing and gives 0.
    int eliminate(int row, int col);
    /// The occupied cells of the 3 x 3 block around (row, col), row by row from the lowest,
    /// each row from the left: what a hammer strikes.
    std::vector<Cell> occupiedBlock(int row, int col) const;

    /// Empties the given cells, then lets tiles fall and closes empty columns. Each tile
    /// that ends in another cell is appended to `moves` when given.
    void remove(const std::vector<Cell>& cells, std::vector<TileMove>* moves = nullptr);
    /// Gravity (every column packs down, in order) then column closing (the columns that
    /// still hold a tile pack to the left, in order).
    void collapse(std::vector<TileMove>* moves = nullptr);

    /// No two occupied neighbours (sharing an edge) have the same colour. True when empty.
    bool isLevelEnd() const;
    int tilesLeft() const;
    /// The bottom row has an empty cell with an occupied cell somewhere to its right.
    bool needsColumnClose() const;
    /// The highest column whose bottom cell is occupied, or -1.
    int lastColumn() const;

    /// A 64-bit digest of the colours, for seeding and for tests.
    uint64_t hash() const;
    bool operator==(const Grid& o) const;
    bool operator!=(const Grid& o) const { return !(*this == o); }

    /// Column-major cells for the solver's hot loops: cells()[col][row].
    const uint8_t (&cells() const)[kCols][kRows] { return m_cells; }

private:
    uint8_t m_cells[kCols][kRows] = {};
};

/// The shuffle: for each occupied cell in row-major order, `draw()` picks (its value modulo
/// the number of cells not yet taken) one of the occupied cells still free, in ascending
/// order, as the tile's new cell. Returns where every tile went, in the same order; the grid
/// holds the permuted colours afterwards. The same set of cells stays occupied.
std::vector<TileMove> Shuffle(Grid& grid, const std::function<unsigned long()>& draw);

}  // namespace board
