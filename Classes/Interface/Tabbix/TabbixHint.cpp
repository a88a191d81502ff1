// SPDX-License-Identifier: MIT
// The hint: an idle clock, a solver run in slices, and a pulse on the best group's tiles.

#include "Interface/Tabbix/TabbixHint.h"

#include <limits>

#include "Board/Solver.h"
#include "Board/SolverBudget.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixState.h"
#include "engine/actions/Action.h"

namespace {

// Every onFrame call either drops the hint, when the board is not idle, or keeps a solver for the
// current grid, gives it one slice of work and advances the idle clock. Show turns the solver's
// best move into pulses on the tiles. secondsUntilWork mirrors the branches of onFrame without
// changing state, so the two must be changed together. Hide ends only the pulse, while Stop also
// drops the solver and the clock.
constexpr uint64_t kWorkPerFrame = board::kHintWorkPerFrame;
constexpr uint64_t kTotalWork = board::kHintTotalWork;
constexpr float kPulseScale = 1.08f;
constexpr float kPulseHalfSeconds = 0.45f;

}  // namespace

TabbixHint::TabbixHint() = default;

TabbixHint::~TabbixHint() {
    Hide();
}

bool TabbixHint::IsIdle(const Tabbix* board, bool inputOn) {
    return board && inputOn && board->InPlainPlay() && board->CheckCanClick() &&
           board->getListRec().empty();
}

bool TabbixHint::isSearching() const {
    return m_solver && !m_solver->finished() && m_solver->workDone() < kTotalWork;
}

uint64_t TabbixHint::workDone() const {
    return m_solver ? m_solver->workDone() : 0;
}

void TabbixHint::onFrame(float dt, Tabbix* board, bool inputOn) {
    if (!IsIdle(board, inputOn)) {
        // Moving, popping, a tool, a dialog or the level's end: no hint, and the idle
        // time counts again from when the board is still.
        Stop();
        return;
    }
    EnsureSearch(*board);
    // The budget is tested before a slice, not during it, so the last slice may carry the work
    // past kTotalWork.
    if (isSearching())
        m_solver->run(kWorkPerFrame);
    m_idle += dt;
    if (m_idle >= kIdleSeconds && !isShown())
        Show(*board);
}

double TabbixHint::secondsUntilWork(const Tabbix* board, bool inputOn) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // A busy board still needs one frame while Stop has something to clear; after that the wait is
    // endless.
    if (!IsIdle(board, inputOn))
        return m_solver || m_idle != 0.f || isShown() ? 0.0 : kNever;
    if (!m_solver || !(m_searched == board->getGrid()) || isSearching())
        return 0.0;
    if (isShown() || m_idle >= kIdleSeconds)
        return kNever;
    // With the search done and 3 s on the clock, this gives 8 - 3 = 5 s.
    return double(kIdleSeconds) - double(m_idle);
}

void TabbixHint::onPlayerAction() {
    Stop();
}

void TabbixHint::request(Tabbix* board, bool inputOn) {
    if (!IsIdle(board, inputOn) || isShown())
        return;
    EnsureSearch(*board);
    Show(*board);
}

void TabbixHint::EnsureSearch(const Tabbix& board) {
    // A board changed without a tap (a recolour) is another board to search.
    if (m_solver && m_searched == board.getGrid())
        return;
    // The pulsing tiles belong to the old grid's move. The idle clock is kept, so a new hint need
    // not wait the full time again.
    Hide();
    m_searched = board.getGrid();
    m_solver = std::make_unique<board::Solver>(m_searched);
}

void TabbixHint::Show(Tabbix& board) {
    board::Cell move;
    if (!m_solver || !m_solver->bestMove(move))
        return;
    board.getGrid().groupInSweepOrder(move.row, move.col, m_cells);
    for (const board::Cell& cell : m_cells) {
        Star* star = board.getStar(cell.row, cell.col);
        // A cell without a tile is skipped; if none has one, isShown stays false.
        if (!star)
            continue;
        auto* pulse = engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(kPulseHalfSeconds, kPulseScale),
            engine::ScaleTo::create(kPulseHalfSeconds, 1.f),
        }));
        pulse->setTag(kPulseTag);
        star->runAction(pulse);
        m_pulsing.push_back(star);
    }
}

void TabbixHint::Hide() {
    for (const engine::RefPtr<Star>& star : m_pulsing) {
        star->stopActionByTag(kPulseTag);
        // Stopping the action leaves the tile at whatever size the pulse had reached.
        star->setScale(1.f);
    }
    m_pulsing.clear();
    m_cells.clear();
}

void TabbixHint::Stop() {
    Hide();
    m_solver.reset();
    m_idle = 0.f;
}
