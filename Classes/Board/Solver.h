// SPDX-License-Identifier: MIT
#pragma once
// A search for the line of taps that scores most on a board: the points of its groups plus
// the leftover bonus at its end. Nested Monte-Carlo search: a level-1 search tries every
// group, finishes each with a random playout and follows the best line found so far; a
// level-2 search does the same with a level-1 search in place of each playout. The best
// line is remembered, so the search only ever improves on it.
//
// The search is anytime and runs in slices: run(work) does at most that much work and
// returns, and bestMove() can be asked at any point. Work is counted in moves played (one
// group taken, the tiles fallen and the end tested), never in time, so the same board and
// the same work give the same line on every machine. Its random numbers come from its own
// generator, seeded from the board.

#include <cstdint>
#include <memory>
#include <vector>

#include "Board/Grid.h"
#include "Board/Random.h"

namespace board {

class Solver {
public:
    /// A search from `start` at nesting `level` (1 or 2; others are taken as the nearest).
    explicit Solver(const Grid& start, int level = 2);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    /// Searches for `work` more moves (a few more to finish the playout under way; the
    /// next slice is that much shorter). Slices add up: run(a) then run(b) leaves the search
    /// exactly where run(a + b) would. False once the search has nothing left to do.
    bool run(uint64_t work);
    /// Offers a line from an earlier search (for example the rest of the last best line
    /// after its first move was played); it becomes the best line when it scores more.
    /// A line that does not play on this board is ignored.
    void suggest(const std::vector<Cell>& line);

    /// The first tap of the best line so far (the first cell, in row-major order, of its
    /// group); false when the board has no group.
    bool bestMove(Cell& out) const;
    /// The best line so far, from the start board to a board with no group.
    const std::vector<Cell>& bestLine() const { return m_bestLine; }
    /// Its score: group points plus the leftover bonus.
    int bestScore() const { return m_bestScore; }
    uint64_t workDone() const { return m_work; }
    bool finished() const { return m_finished; }

    /// Plays `line` on `grid` and returns its score (points plus the bonus at its end), or
    /// -1 when a tap of it finds no group or the board it leaves still has one.
    static int ScoreLine(Grid grid, const std::vector<Cell>& line);

private:
    struct Frame;

    /// A playout from `grid` (which it changes) with the default policy: random groups,
    /// avoiding the colour that has most tiles while any other group is left, so that
    /// colour can grow into one large group. Returns the points and appends the taps.
    int Playout(Grid& grid, std::vector<Cell>* line);
    void PushFrame(int level, const Grid& grid);
    /// One step of the frame on top: one child tried, or one move of its line played.
    void Step();
    /// The frame on top has reached a board with no group: hand its line to its parent.
    void Finish();

    const Grid m_start;
    const int m_level;
    Random m_random;
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::vector<Cell> m_bestLine;
    int m_bestScore = -1;
    uint64_t m_work = 0;
    uint64_t m_budget = 0;
    bool m_finished = false;
};

}  // namespace board
