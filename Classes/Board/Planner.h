// SPDX-License-Identifier: MIT
#pragma once
// A player that thinks before every tap: a fresh search from the board in front of it, for
// a fixed amount of work, told the rest of the line it was following so that it never
// plays worse than its last plan.

#include <cstdint>
#include <vector>

#include "Board/Grid.h"

namespace board {

class Planner {
public:
    /// `workPerMove` moves of search before each tap, at nesting `level`.
    Planner(uint64_t workPerMove, int level = 2) : m_work(workPerMove), m_level(level) {}

    /// The tap to make on `grid`; false when it has no group.
    bool choose(const Grid& grid, Cell& out);
    /// The score the current plan expects from the board it was made on.
    int plannedScore() const { return m_plannedScore; }
    /// The work of every search so far.
    uint64_t workDone() const { return m_workDone; }

private:
    uint64_t m_work;
    int m_level;
    std::vector<Cell> m_plan;  ///< the taps still to come after the last one given
    int m_plannedScore = 0;
    uint64_t m_workDone = 0;
};

}  // namespace board
