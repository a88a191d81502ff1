// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/platform/PageFit.h"

using namespace engine;

namespace {

// Pages up to 0.7 times as wide as they are high get the whole page; wider ones get a centred
// column of the 720 by 1280 design's shape. At 701 by 1000 the column is 1000 * 720 / 1280 =
// 562.5, rounded to 563, and starts at (701 - 563) / 2 = 69. A half pixel in the offset is
// dropped, so 218.5 gives 218.
TEST(PageFitTest, PortraitPagesAreFilledAndOthersLetterboxed) {
    const struct {
        const char* name;
        int width, height;
        Viewport expected;
    } cases[] = {
        {"phone upright", 360, 640, {0, 0, 360, 640}},
        {"tall phone upright, standalone", 412, 915, {0, 0, 412, 915}},
        {"phone upright under the browser's bars", 360, 560, {0, 0, 360, 560}},
        {"at the limit", 700, 1000, {0, 0, 700, 1000}},
        {"just past it: the design's own aspect", 701, 1000, {69, 0, 563, 1000}},
        {"phone on its side", 640, 360, {218, 0, 203, 360}},
        {"desktop browser", 1920, 969, {687, 0, 545, 969}},
        {"no page yet", 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport v = fitPage(c.width, c.height, 720, 1280);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

}  // namespace
