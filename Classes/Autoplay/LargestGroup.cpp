// The autoplay's choice of a group: a flood fill over the 10 x 10 colour grid.

#include <vector>

#include "Autoplay.h"

namespace {

constexpr int kSide = 10;

struct Cell {
    int row;
    int col;
};

// Marks the group of (row, col) as seen and returns its size.
int FloodGroup(const int (&colors)[kSide][kSide], bool (&seen)[kSide][kSide], int row, int col) {
    const int color = colors[row][col];
    std::vector<Cell> pending{{row, col}};
    seen[row][col] = true;
    int size = 0;
    while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        ++size;
        const Cell neighbours[] = {{cell.row + 1, cell.col},
                                   {cell.row - 1, cell.col},
                                   {cell.row, cell.col + 1},
                                   {cell.row, cell.col - 1}};
        for (const Cell& next : neighbours) {
            if (next.row < 0 || next.row >= kSide || next.col < 0 || next.col >= kSide)
                continue;
            if (seen[next.row][next.col] || colors[next.row][next.col] != color)
                continue;
            seen[next.row][next.col] = true;
            pending.push_back(next);
        }
    }
    return size;
}

}  // namespace

AutoplayChoice PickLargestGroup(const int (&colors)[10][10]) {
    bool seen[kSide][kSide] = {};
    AutoplayChoice best;
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            if (seen[row][col] || colors[row][col] == 0)
                continue;
            // Scanning in row-major order, the cell that first reaches a group is its
            // first cell; only a strictly larger group replaces the one found earlier.
            const int size = FloodGroup(colors, seen, row, col);
            if (size >= 2 && size > best.size)
                best = AutoplayChoice{row, col, size};
        }
    }
    return best;
}
