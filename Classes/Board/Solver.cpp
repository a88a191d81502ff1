// SPDX-License-Identifier: MIT
// Nested Monte-Carlo search with the recursion turned into a stack of frames, so that the
// search can stop after any step and go on from there in the next slice.

#include "Board/Solver.h"

#include <algorithm>

namespace board {

namespace {

// Mixed into the board's digest so the solver's numbers are its own.
constexpr uint64_t kSeedSalt = 0x5eed5eed0b0a4d00ull;

int MostFrequentColor(const Grid& grid) {
    int counts[kColors + 1] = {};
    for (const auto& column : grid.cells())
        for (uint8_t c : column)
            ++counts[c];
    int best = 1;
    for (int c = 2; c <= kColors; ++c)
        if (counts[c] > counts[best])
            best = c;
    return best;
}

}  // namespace

/// One level of the nested search: a board reached from the frame's own start by following
/// its best line, the groups of that board, and which of them have been tried.
struct Solver::Frame {
    int level = 1;
    Grid grid;
    int points = 0;          ///< of the taps from the frame's start to `grid`
    std::vector<Cell> taps;  ///< from the frame's start to `grid`: a prefix of bestLine
    Group groups[Grid::kMaxGroups];
    int count = 0;
    int next = 0;        ///< the next group to try
    int bestScore = -1;  ///< of bestLine, a whole line from the frame's start
    std::vector<Cell> bestLine;
    Cell childTap;  ///< the group whose lower-level search is on the stack above
    int childPoints = 0;
};

Solver::Solver(const Grid& start, int level)
    : m_start(start), m_level(std::clamp(level, 1, 2)), m_random(start.hash() ^ kSeedSalt) {
    // A first line at once, so there is a move to give before the first slice.
    Grid grid = start;
    std::vector<Cell> line;
    const int points = Playout(grid, &line);
    m_bestScore = points + LeftoverBonus(grid.tilesLeft());
    m_bestLine = line;
    PushFrame(m_level, start);
}

Solver::~Solver() = default;

void Solver::PushFrame(int level, const Grid& grid) {
    auto frame = std::make_unique<Frame>();
    frame->level = level;
    frame->grid = grid;
    frame->count = grid.groups(frame->groups);
    if (m_frames.empty()) {
        frame->bestScore = m_bestScore;
        frame->bestLine = m_bestLine;
    }
    m_frames.push_back(std::move(frame));
}

bool Solver::run(uint64_t work) {
    // The budget adds up over the slices, so slices of any size stop after the same steps
    // as one run of their total.
    m_budget += work;
    while (!m_finished && m_work < m_budget)
        Step();
    return !m_finished;
}

void Solver::Step() {
    Frame& frame = *m_frames.back();
    if (frame.count == 0) {
        Finish();
        return;
    }
    if (frame.next < frame.count) {
        const Cell tap = frame.groups[frame.next++].first;
        Grid child = frame.grid;
        const int points = child.eliminate(tap.row, tap.col);
        ++m_work;
        if (frame.level > 1) {
            frame.childTap = tap;
            frame.childPoints = points;
            PushFrame(frame.level - 1, child);
            return;
        }
        std::vector<Cell> tail;
        const int rest = Playout(child, &tail);
        const int score = frame.points + points + rest + LeftoverBonus(child.tilesLeft());
        if (score > frame.bestScore) {
            frame.bestScore = score;
            frame.bestLine = frame.taps;
            frame.bestLine.push_back(tap);
            frame.bestLine.insert(frame.bestLine.end(), tail.begin(), tail.end());
        }
    } else {
        // Every group tried: take the next tap of the best line and look again from there.
        const Cell tap = frame.bestLine[frame.taps.size()];
        frame.points += frame.grid.eliminate(tap.row, tap.col);
        ++m_work;
        frame.taps.push_back(tap);
        frame.count = frame.grid.groups(frame.groups);
        frame.next = 0;
    }
    if (m_frames.size() == 1 && frame.bestScore > m_bestScore) {
        m_bestScore = frame.bestScore;
        m_bestLine = frame.bestLine;
    }
}

void Solver::Finish() {
    std::unique_ptr<Frame> done = std::move(m_frames.back());
    m_frames.pop_back();
    if (done->bestScore < 0) {
        // Its start had no group: the line is empty and scores its bonus alone.
        done->bestScore = done->points + LeftoverBonus(done->grid.tilesLeft());
        done->bestLine = done->taps;
    }
    if (m_frames.empty()) {
        if (done->bestScore > m_bestScore) {
            m_bestScore = done->bestScore;
            m_bestLine = done->bestLine;
        }
        // Search again from the start with fresh numbers, still following the best line,
        // for as long as there is work to do; a board without groups has nothing to find.
        if (m_start.isLevelEnd())
            m_finished = true;
        else
            PushFrame(m_level, m_start);
        return;
    }
    Frame& parent = *m_frames.back();
    const int score = parent.points + parent.childPoints + done->bestScore;
    if (score > parent.bestScore) {
        parent.bestScore = score;
        parent.bestLine = parent.taps;
        parent.bestLine.push_back(parent.childTap);
        parent.bestLine.insert(parent.bestLine.end(), done->bestLine.begin(), done->bestLine.end());
        if (m_frames.size() == 1 && score > m_bestScore) {
            m_bestScore = score;
            m_bestLine = parent.bestLine;
        }
    }
}

int Solver::Playout(Grid& grid, std::vector<Cell>* line) {
    const int avoid = MostFrequentColor(grid);
    int points = 0;
    Group groups[Grid::kMaxGroups];
    int others[Grid::kMaxGroups];
    for (;;) {
        const int count = grid.groups(groups);
        if (count == 0)
            break;
        int n = 0;
        for (int i = 0; i < count; ++i)
            if (groups[i].color != avoid)
                others[n++] = i;
        const Group& pick =
            n > 0 ? groups[others[m_random.below(n)]] : groups[m_random.below(count)];
        points += grid.eliminate(pick.first.row, pick.first.col);
        ++m_work;
        if (line)
            line->push_back(pick.first);
    }
    return points;
}

void Solver::suggest(const std::vector<Cell>& line) {
    const int score = ScoreLine(m_start, line);
    if (score <= m_bestScore)
        return;
    m_bestScore = score;
    m_bestLine = line;
    // The root follows it too while it has not yet left the start.
    Frame& root = *m_frames.front();
    if (root.taps.empty() && score > root.bestScore) {
        root.bestScore = score;
        root.bestLine = line;
    }
}

bool Solver::bestMove(Cell& out) const {
    if (m_bestLine.empty())
        return false;
    out = m_bestLine.front();
    return true;
}

int Solver::ScoreLine(Grid grid, const std::vector<Cell>& line) {
    int points = 0;
    for (const Cell& tap : line) {
        const int gained = grid.eliminate(tap.row, tap.col);
        if (gained == 0)
            return -1;
        points += gained;
    }
    if (!grid.isLevelEnd())
        return -1;
    return points + LeftoverBonus(grid.tilesLeft());
}

}  // namespace board
