// SPDX-License-Identifier: MIT
#include "Board/Scoring.h"

#include <algorithm>
#include <limits>

#include "Board/Grid.h"

namespace board {

// Turns tile counts and level numbers into bounded scores without keeping state: 3 tiles earn 45,
// 9 left over earn 380, and a negative count earns 0.
int GroupPoints(int n) {
    return n >= 2 && n <= kCells ? 5 * n * n : 0;
}

int LeftoverBonus(int left) {
    if (left == 0)
        return 2500;
    if (left >= 1 && left <= 9)
        return 2000 - 20 * left * left;
    return 0;
}

int TargetScore(int level) {
    return int(std::min<int64_t>(TargetScoreWide(level), std::numeric_limits<int>::max()));
}

}  // namespace board
