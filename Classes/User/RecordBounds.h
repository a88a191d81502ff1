// SPDX-License-Identifier: MIT
#pragma once
// The range of levels and scores the game can play from its record. A damaged or
// hand-made record may hold any 32-bit value; a level or score outside this range is
// treated as absent where it would be played, since past it the targets (and the next
// level's) no longer fit in an int.

#include <climits>

#include "Board/Scoring.h"

namespace record_bounds {

constexpr int HighestLevel() {
    int level = 3;
    while (board::TargetScoreWide(level + 2) <= INT_MAX)
        ++level;
    return level;
}

/// 14556: the highest level whose target, and the next level's, fit in an int.
constexpr int kHighestLevel = HighestLevel();

/// A level adds far less than the step from one target to the next, so a score up to the
/// highest level's target leaves room for the points still to come.
constexpr int kHighestScore = int(board::TargetScoreWide(kHighestLevel));

constexpr bool IsPlayableLevel(int level) {
    return level >= 1 && level <= kHighestLevel;
}

constexpr bool IsPlayableScore(int score) {
    return score >= 0 && score <= kHighestScore;
}

static_assert(kHighestLevel == 14556, "the bound the saved pause level has always had");

}  // namespace record_bounds
