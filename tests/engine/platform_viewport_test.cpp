// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Viewport.h"

using namespace engine;

namespace {

// Checks how a drawable of a given size gets the largest centred rectangle of a 720 x 1280 design.
// Each table row goes through fitDesignAspect, is compared field by field and is then held to the
// drawable's edges. The other tests cover sizes near the limit of int and input with a zero side.
struct Case {
    const char* name;
    int drawableWidth, drawableHeight;
    Viewport expected;
};

TEST(ViewportTest, LargestCentredRectangleOfTheDesignAspect) {
    const Case cases[] = {
        {"exact design size", 720, 1280, {0, 0, 720, 1280}},
        {"same aspect scaled", 360, 640, {0, 0, 360, 640}},
        {"landscape screen: bars left and right", 1920, 1080, {656, 0, 608, 1080}},
        {"too tall: bars above and below", 720, 1600, {0, 160, 720, 1280}},
        {"odd leftover goes to the right", 1001, 1280, {140, 0, 720, 1280}},
        {"non-integral height rounds to nearest", 100, 1000, {0, 411, 100, 178}},
        {"one pixel wide", 1, 1, {0, 0, 1, 1}},
        {"square", 900, 900, {197, 0, 506, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For 1920 x 1080 the height is the limit: 1080 * 720 / 1280 = 607.5 rounds to 608, and
        // (1920 - 608) / 2 = 656 is the left bar.
        const Viewport v = fitDesignAspect(c.drawableWidth, c.drawableHeight, 720, 1280);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
        // Always inside the drawable.
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.x + v.width, c.drawableWidth);
        EXPECT_LE(v.y + v.height, c.drawableHeight);
    }
}

TEST(ViewportTest, HugeDrawablesDoNotOverflow) {
    // 2000000000 * 720 does not fit in 32 bits, so the product needs a wider type before the
    // division by 1280.
    const Viewport v = fitDesignAspect(2000000000, 2000000000, 720, 1280);
    EXPECT_EQ(v.height, 2000000000);
    EXPECT_EQ(v.width, 1125000000);
    EXPECT_EQ(v.x, 437500000);
}

TEST(ViewportTest, EmptyDrawableGivesAnEmptyViewportAndBadDesignLogsAndUsesTheWhole) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
    const Viewport none = fitDesignAspect(0, 500, 720, 1280);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(lines.empty());
    const Viewport whole = fitDesignAspect(800, 600, 0, 1280);
    // Put back before the checks: the sink refers to the local lines, and a failed ASSERT returns
    // at once.
    setLogSink(previous);
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.y, 0);
    EXPECT_EQ(whole.width, 800);
    EXPECT_EQ(whole.height, 600);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("viewport"), std::string::npos);
}

}  // namespace
