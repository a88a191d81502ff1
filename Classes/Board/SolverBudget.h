#pragma once
// How much search a millisecond buys. The solver's budget is counted in work (moves
// played), never in time, so that its choices are the same on every machine; this figure
// turns the milliseconds a caller thinks in into that work once, as measured by the
// benchmark BM_SolverWorkRate (see bench/README.md) on the machine the game is tuned on.

#include <cstdint>

namespace board {

constexpr uint64_t kSolverWorkPerMs = 2200;

/// The work that about `ms` milliseconds of search cost on the reference machine; at least
/// one move's worth.
constexpr uint64_t SolverWorkForMs(int ms) {
    return ms > 0 ? uint64_t(ms) * kSolverWorkPerMs : 1;
}

}  // namespace board
