// SPDX-License-Identifier: MIT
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

/// The hint's search: a slice a frame well inside a frame's time (BM_HintSlice measures
/// it on fresh deals, where moves cost most), and a total that finds a strong move long
/// before the hint is due. The total is also what a settled board costs the player's
/// machine each time it settles: 100 ms keeps it under a few per cent of a core over the
/// seconds that follow, and the solver's scores grow slowly with work past that (see the
/// benchmark notes).
constexpr uint64_t kHintWorkPerFrame = SolverWorkForMs(1);
constexpr uint64_t kHintTotalWork = SolverWorkForMs(100);

}  // namespace board
