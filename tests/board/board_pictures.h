// SPDX-License-Identifier: MIT
#pragma once
// Boards drawn as ten lines of text, the top line row 9: '.' an empty cell, '1'..'5' a
// colour.

#include <string>
#include <vector>

#include "Board/Grid.h"

namespace board::test {

inline Grid Picture(const std::vector<std::string>& lines) {
    Grid grid;
    for (int line = 0; line < kRows && line < int(lines.size()); ++line)
        for (int col = 0; col < kCols && col < int(lines[line].size()); ++col)
            if (lines[line][col] >= '1' && lines[line][col] <= '5')
                grid.setColor(kRows - 1 - line, col, lines[line][col] - '0');
    return grid;
}

inline std::vector<std::string> ToPicture(const Grid& grid) {
    std::vector<std::string> lines;
    for (int row = kRows - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < kCols; ++col)
            line.push_back(grid.occupied(row, col) ? char('0' + grid.color(row, col)) : '.');
        lines.push_back(line);
    }
    return lines;
}

}  // namespace board::test
