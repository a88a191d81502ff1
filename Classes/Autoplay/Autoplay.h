// SPDX-License-Identifier: MIT
#pragma once
// `tabbix --headless --autoplay --levels N`: plays a new game through the real screens.
// From the main menu it starts a new game, taps the first cell (row-major) of the largest
// group, or the solver's choice, through the touch path, waits until taps are accepted again, and
// answers the dialogs (next level after a pass; after a failure, continue while it has a life or 10
// coins, else give up). Prints "level L passed|failed score S left T" per level end and
// stops with status 0 after N level ends or when the game is over. When nothing changes
// for 120 s of game time it says so on standard error and stops with status 3.

#include <memory>

#include "engine/platform/Runner.h"

namespace board {
class Grid;
}

/// Who chooses the group to tap.
struct AutoplayPlayer {
    /// False: the largest group (below). True: the solver, with about `budgetMs` of search
    /// per tap on the machine the game is tuned on, counted as a fixed amount of work so
    /// the run is the same everywhere.
    bool solver = false;
    int budgetMs = 50;
};

std::unique_ptr<engine::HeadlessDriver> MakeAutoplayDriver(int levels, AutoplayPlayer player = {});

/// The cell the autoplay taps: the first cell, in row-major order (row 0 is the bottom row,
/// column 0 the left), of the largest group of two or more same-coloured tiles touching
/// along edges; of groups of equal size, the one whose first cell comes first.
struct AutoplayChoice {
    int row = -1;
    int col = -1;
    int size = 0;  ///< 0 when the board holds no group
};

AutoplayChoice PickLargestGroup(const board::Grid& grid);
/// `colors[row][col]` is a colour 1..5, or 0 for an empty cell.
AutoplayChoice PickLargestGroup(const int (&colors)[10][10]);
