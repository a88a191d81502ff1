// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using namespace engine;

namespace {

// The numbers of the command line and of the browser page's address ("?autoplay=N",
// "?epoch=S"): only plain digits are a number; anything a hand-typed address may carry
// besides them is refused rather than read as its leading part.
TEST(CommandLineNumbersTest, LevelCountsAreWholeNumbersOfOneOrMoreAndNothingElse) {
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"1", 1},
        {"5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"5x", std::nullopt},
        {"x5", std::nullopt},
        {"5.0", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+5", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(parseLevelCount(c.text), c.expected);
    }
}

TEST(CommandLineNumbersTest, EpochSecondsTakeASignButNoBlanks) {
    EXPECT_EQ(parseEpochSeconds("1767225600"), 1767225600);
    EXPECT_EQ(parseEpochSeconds("-86400"), -86400);
    EXPECT_EQ(parseEpochSeconds("0"), 0);
    for (const char* bad : {"", "-", " 1767225600", "+1767225600", "1767225600s", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseEpochSeconds(bad), std::nullopt);
    }
}

}  // namespace
