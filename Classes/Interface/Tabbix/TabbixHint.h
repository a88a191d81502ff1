// SPDX-License-Identifier: MIT
#pragma once
// The hint of the game screen: when the board has stood still in normal play for 8 s of
// game time since it settled or since the last tap, key or tool, the tiles of the solver's
// best group pulse gently (a small scale pulse, no sound) until the player acts again.
//
// The search starts as soon as the board settles and runs a fixed amount of work each
// frame (a couple of milliseconds here) up to a total budget, then stops: an idle board
// costs nothing once the move is known. The player's next action stops it at once. It
// uses the solver's own random numbers and touches nothing of the record.

#include <cstdint>
#include <memory>
#include <vector>

#include "Board/Grid.h"
#include "engine/base/RefPtr.h"

class Star;
class Tabbix;

namespace board {
class Solver;
}

class TabbixHint {
public:
    /// Game time on a still board before the hint shows, in seconds.
    static constexpr float kIdleSeconds = 8.f;
    /// The tag of the pulse action on a hinted tile.
    static constexpr int kPulseTag = 0x4869;

    TabbixHint();
    ~TabbixHint();
    TabbixHint(const TabbixHint&) = delete;
    TabbixHint& operator=(const TabbixHint&) = delete;

    /// Every frame, after the board's step. `inputOn` is whether the screen takes taps.
    void onFrame(float dt, Tabbix* board, bool inputOn);
    /// Seconds of game time until onFrame next has work on a settled board: 0 while the
    /// search runs, the rest of the 8 s, or infinity once the hint shows (its pulse is an
    /// action) or when there is nothing to stop.
    double secondsUntilWork(const Tabbix* board, bool inputOn) const;
    /// A tap, a key or a tool: the hint goes, the search stops, the 8 s start again.
    void onPlayerAction();
    /// Shows the hint now (the best move found so far) when the board takes taps.
    void request(Tabbix* board, bool inputOn);

    bool isShown() const { return !m_pulsing.empty(); }
    /// The hinted group, in the order its tiles would pop; empty while none shows.
    const std::vector<board::Cell>& shownCells() const { return m_cells; }
    /// The search is under way (started and not yet at its budget).
    bool isSearching() const;
    /// Work done by the current search; 0 when there is none.
    uint64_t workDone() const;
    float idleSeconds() const { return m_idle; }

private:
    /// The board is still in normal play and takes taps.
    static bool IsIdle(const Tabbix* board, bool inputOn);
    /// A search of the board as it is now, unless one of it is already there.
    void EnsureSearch(const Tabbix& board);
    void Show(Tabbix& board);
    void Hide();
    void Stop();

    std::unique_ptr<board::Solver> m_solver;
    board::Grid m_searched;  ///< the board the solver works on
    float m_idle = 0.f;
    std::vector<board::Cell> m_cells;
    std::vector<engine::RefPtr<Star>> m_pulsing;
};
