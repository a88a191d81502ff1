// SPDX-License-Identifier: MIT
// The per-tap search with the last plan handed on.

#include "Board/Planner.h"

#include "Board/Solver.h"

namespace board {

bool Planner::choose(const Grid& grid, Cell& out) {
    Solver solver(grid, m_level);
    // After a tap of the plan the rest of it still plays here; on a new level, after a
    // tool or any other change it does not, and the solver ignores it.
    solver.suggest(m_plan);
    solver.run(m_work);
    m_workDone += solver.workDone();
    m_plan = solver.bestLine();
    m_plannedScore = solver.bestScore();
    if (!solver.bestMove(out)) {
        m_plan.clear();
        return false;
    }
    m_plan.erase(m_plan.begin());
    return true;
}

}  // namespace board
