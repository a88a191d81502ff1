// SPDX-License-Identifier: MIT
#pragma once
// The scoring rules as plain numbers: the points of a group, the leftover bonus at the end
// of a level, and the running total each level must reach. The player record builds its
// tables from these, and the solver and the tests use them alone.

#include <cstdint>

namespace board {

/// Points for eliminating a group of n tiles: 5 n^2 for n of 2 to 100, else 0.
int GroupPoints(int n);
/// The leftover bonus for L tiles left at level end: 2500 for none, 2000 - 20 L^2 for 1 to
/// 9, nothing for ten or more.
int LeftoverBonus(int left);

/// The target of level n in 64 bits: T(n) = 1000 for n up to 1, T(2) = 2500, T(3) = 4500,
/// T(n) = T(n - 1) + 20 n + 1940 after that, in closed form. Exact for n up to 10^6, far
/// past the int limit, which the target first passes at level 14558.
constexpr int64_t TargetScoreWide(int64_t level) {
    if (level <= 1)
        return 1000;
    if (level == 2)
        return 2500;
    const int64_t n = level < 1000000 ? level : 1000000;
    return 4500 + 20 * (n * (n + 1) / 2 - 6) + 1940 * (n - 3);
}

/// The target score of a level, held at the int limit: a level read from a damaged record
/// can be huge, and its target must then neither overflow nor take long to sum.
int TargetScore(int level);

}  // namespace board
