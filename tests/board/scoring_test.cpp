// SPDX-License-Identifier: MIT
// The level targets: the first three as given, every later one the step rule from the one
// before, and a level from a damaged record held at the int limit.

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "Board/Scoring.h"

namespace board {
namespace {

TEST(ScoringTest, TargetsFollowTheStepRuleFromLevelThree) {
    int64_t target = TargetScoreWide(3);
    EXPECT_EQ(target, 4500);
    for (int64_t n = 4; n <= 20000; ++n) {
        target += 20 * n + 1940;
        ASSERT_EQ(TargetScoreWide(n), target) << "level " << n;
    }
}

TEST(ScoringTest, TargetsOfFirstLevelsAndOfLevelsPastTheIntLimit) {
    const std::pair<int, int> targets[] = {
        {-5, 1000},
        {0, 1000},
        {1, 1000},
        {2, 2500},
        {3, 4500},
        {4, 6520},
        {10, 19060},
        {14556, 2147154120},
        {14557, 2147447200},
        {14558, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto& [level, expected] : targets)
        EXPECT_EQ(TargetScore(level), expected) << "level " << level;
}

}  // namespace
}  // namespace board
