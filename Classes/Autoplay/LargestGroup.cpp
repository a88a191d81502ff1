// SPDX-License-Identifier: MIT
// The greedy player's choice: the largest group, by the board's own rules.

#include "Autoplay/Autoplay.h"
#include "Board/Grid.h"

AutoplayChoice PickLargestGroup(const board::Grid& grid) {
    board::Group groups[board::Grid::kMaxGroups];
    const int count = grid.groups(groups);
    AutoplayChoice best;
    // Groups come in the order of their first cells: only a strictly larger one replaces
    // the one found earlier.
    for (int i = 0; i < count; ++i)
        if (groups[i].size > best.size)
            best = AutoplayChoice{groups[i].first.row, groups[i].first.col, groups[i].size};
    return best;
}

AutoplayChoice PickLargestGroup(const int (&colors)[10][10]) {
    board::Grid grid;
    for (int row = 0; row < board::kRows; ++row)
        for (int col = 0; col < board::kCols; ++col)
            grid.setColor(row, col, colors[row][col]);
    return PickLargestGroup(grid);
}
