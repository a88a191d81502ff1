// SPDX-License-Identifier: MIT
// The board's rules and the solver on boards dealt as the game deals them.
//
//   BM_ModelMove          one group taken (flood, removal, gravity, closing) and the end test,
//                         on boards after 10 greedy moves: the solver's inner step
//   BM_ModelMoveInOrder   the same with the selection in the sweep order, as the board node
//                         does it
//   BM_SolverWorkRate     solver work per millisecond, the figure behind kSolverWorkPerMs
//   BM_HintSlice          one frame's slice of the hint's search, from the first slice on
//                         fresh deals (where moves cost most) to its budget: mean and max
//                         thread CPU time
//   BM_LevelScore_Greedy  mean level score (points + bonus) of the largest-group player
//   BM_LevelScore_Solver  the same for the solver at M ms of work per move (level/M), on
//                         200 boards: minutes, not part of any test run

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Autoplay/Autoplay.h"
#include "Board/Grid.h"
#include "Board/Planner.h"
#include "Board/Solver.h"
#include "Board/SolverBudget.h"

namespace {

constexpr int kBoards = 200;
constexpr long kFirstSeed = 1767225600;  // a deal a day from here

// The game seeds its generator with the second of the day the screen opens, draws the
// entry pattern and one more number, then a colour per cell (row by row in the patterns
// that place all cells in order).
board::Grid DealLikeTheGame(long seconds) {
    srand48(seconds);
    lrand48();
    lrand48();
    board::Grid grid;
    for (int row = 0; row < board::kRows; ++row)
        for (int col = 0; col < board::kCols; ++col)
            grid.setColor(row, col, int(lrand48() % 5) + 1);
    return grid;
}

std::vector<board::Grid> Deals() {
    std::vector<board::Grid> deals;
    for (int i = 0; i < kBoards; ++i)
        deals.push_back(DealLikeTheGame(kFirstSeed + 86400L * i));
    return deals;
}

// Points and bonus of the largest-group player.
int GreedyScore(board::Grid grid, int maxMoves = 1000) {
    int points = 0;
    for (int move = 0; move < maxMoves; ++move) {
        const AutoplayChoice choice = PickLargestGroup(grid);
        if (choice.size < 2)
            break;
        points += grid.eliminate(choice.row, choice.col);
    }
    return points + board::LeftoverBonus(grid.tilesLeft());
}

struct Position {
    board::Grid grid;
    std::vector<board::Cell> taps;  // the first cell of each of its groups
};

std::vector<Position> AfterTenGreedyMoves() {
    std::vector<Position> positions;
    for (board::Grid grid : Deals()) {
        for (int move = 0; move < 10; ++move) {
            const AutoplayChoice choice = PickLargestGroup(grid);
            if (choice.size < 2)
                break;
            grid.eliminate(choice.row, choice.col);
        }
        Position position{grid, {}};
        board::Group groups[board::Grid::kMaxGroups];
        const int count = grid.groups(groups);
        for (int i = 0; i < count; ++i)
            position.taps.push_back(groups[i].first);
        if (!position.taps.empty())
            positions.push_back(position);
    }
    return positions;
}

void BM_ModelMove(benchmark::State& state) {
    const std::vector<Position> positions = AfterTenGreedyMoves();
    size_t p = 0, t = 0;
    for (auto _ : state) {
        const Position& at = positions[p];
        board::Grid grid = at.grid;
        benchmark::DoNotOptimize(grid.eliminate(at.taps[t].row, at.taps[t].col));
        benchmark::DoNotOptimize(grid.isLevelEnd());
        if (++t == at.taps.size()) {
            t = 0;
            p = (p + 1) % positions.size();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModelMove);

void BM_ModelMoveInOrder(benchmark::State& state) {
    const std::vector<Position> positions = AfterTenGreedyMoves();
    std::vector<board::Cell> group;
    std::vector<board::TileMove> moves;
    size_t p = 0, t = 0;
    for (auto _ : state) {
        const Position& at = positions[p];
        board::Grid grid = at.grid;
        grid.groupInSweepOrder(at.taps[t].row, at.taps[t].col, group);
        moves.clear();
        grid.remove(group, &moves);
        benchmark::DoNotOptimize(grid.isLevelEnd());
        if (++t == at.taps.size()) {
            t = 0;
            p = (p + 1) % positions.size();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModelMoveInOrder);

// Whole games as the autoplay plays them, 10 000 moves of search per tap, on 20 boards.
void BM_SolverWorkRate(benchmark::State& state) {
    const std::vector<board::Grid> deals = Deals();
    const int level = int(state.range(0));
    uint64_t work = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            board::Planner planner(10000, level);
            board::Grid grid = deals[i];
            board::Cell tap;
            while (planner.choose(grid, tap))
                grid.eliminate(tap.row, tap.col);
            work += planner.workDone();
        }
    }
    state.counters["work_per_ms"] =
        benchmark::Counter(double(work) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverWorkRate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_HintSlice(benchmark::State& state) {
    const std::vector<board::Grid> deals = Deals();
    double worst = 0, sum = 0;
    int slices = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            board::Solver solver(deals[i]);
            while (solver.workDone() < board::kHintTotalWork) {
                // Thread CPU time: on a shared machine the wall clock also counts the
                // time other programs had the core.
                const double startMs = ThreadCpuMs();
                solver.run(board::kHintWorkPerFrame);
                const double ms = ThreadCpuMs() - startMs;
                worst = std::max(worst, ms);
                sum += ms;
                ++slices;
            }
        }
    }
    state.counters["slice_ms_mean"] = sum / slices;
    state.counters["slice_ms_max"] = worst;
    state.counters["slices_to_budget"] = double(slices) / 50 / state.iterations();
}
BENCHMARK(BM_HintSlice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelScore_Greedy(benchmark::State& state) {
    const std::vector<board::Grid> deals = Deals();
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (const board::Grid& deal : deals)
            total += GreedyScore(deal);
    }
    state.counters["mean_score"] = total / deals.size();
}
BENCHMARK(BM_LevelScore_Greedy)->Unit(benchmark::kMillisecond);

void BM_LevelScore_Solver(benchmark::State& state) {
    const int level = int(state.range(0));
    const int ms = int(state.range(1));
    const std::vector<board::Grid> deals = Deals();
    double total = 0;
    double greedy = 0;
    int moves = 0;
    for (auto _ : state) {
        total = greedy = 0;
        moves = 0;
        for (const board::Grid& deal : deals) {
            board::Planner planner(board::SolverWorkForMs(ms), level);
            board::Grid grid = deal;
            int points = 0;
            board::Cell tap;
            while (planner.choose(grid, tap)) {
                points += grid.eliminate(tap.row, tap.col);
                ++moves;
            }
            total += points + board::LeftoverBonus(grid.tilesLeft());
            greedy += GreedyScore(deal);
        }
    }
    state.counters["mean_score"] = total / deals.size();
    state.counters["vs_greedy"] = total / greedy;
    state.counters["moves"] = moves;
    state.counters["ms_per_move"] = benchmark::Counter(
        moves / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelScore_Solver)
    ->Args({1, 10})
    ->Args({2, 10})
    ->Args({1, 50})
    ->Args({2, 50})
    ->Args({2, 200})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
