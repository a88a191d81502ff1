// SPDX-License-Identifier: MIT
// The window's shape and place without a window: the aspect kept after a resize, the
// largest window for a screen, the remembered place read back (or refused when damaged),
// and the letterboxed frame that maps pointer positions.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/ViewTransform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/store/Settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Size;
using engine::WindowRect;

// Checks the window arithmetic with plain rectangles, and the saved place with a real Settings
// store in a temporary folder. The placement tests cover resizing, the largest window for a screen
// and reading back a stored rectangle; the last test follows window points through ViewTransform
// into the letterboxed frame. The shapes all derive from this 9:16 design size.
const Size kDesign(720.f, 1280.f);

TEST(WindowPlacementTest, ResizeKeepsTheDesignAspectWithTheDraggedSideLeading) {
    const struct {
        const char* name;
        WindowRect before, after;
        Size largest;
        WindowRect kept;
    } rows[] = {
        {"wider: the width leads", {10, 20, 450, 800}, {10, 20, 540, 800}, {}, {10, 20, 540, 960}},
        {"taller: the height leads", {0, 0, 450, 800}, {0, 0, 450, 960}, {}, {0, 0, 540, 960}},
        {"both, height more", {0, 0, 450, 800}, {0, 0, 460, 1000}, {}, {0, 0, 563, 1000}},
        {"too large for the screen",
         {0, 0, 576, 1024},
         {0, 0, 1000, 600},
         {1280, 1024},
         {0, 0, 576, 1024}},
        {"already right", {0, 0, 450, 800}, {0, 0, 360, 640}, {}, {0, 0, 360, 640}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The side that changed more leads and the other follows. From 450 x 800 to 460 x 1000 the
        // height leads, and 1000 * 720 / 1280 = 562.5 rounds to 563. A width of 1000 would need a
        // height of 1778, so the limit of 1024 cuts it to 576 x 1024.
        EXPECT_EQ(engine::keepAspectOnResize(row.before, row.after, kDesign, row.largest),
                  row.kept);
    }
}

TEST(WindowPlacementTest, LargestWindowFillsTheUsableHeightOrWidthCentred) {
    // 1040 * 720 / 1280 = 585 wide, and (1920 - 585) / 2 = 667.5 drops to 667.
    EXPECT_EQ(engine::largestDesignWindow({0, 0, 1920, 1040}, kDesign),
              (WindowRect{667, 0, 585, 1040}));
    EXPECT_EQ(engine::largestDesignWindow({100, 0, 450, 2000}, kDesign),
              (WindowRect{100, 600, 450, 800}));
    // Touching the edge still fits: 10 + 100 = 110. One less in width, or a start at -1, does not.
    EXPECT_TRUE(engine::fitsInside({10, 10, 100, 100}, {0, 0, 110, 110}));
    EXPECT_FALSE(engine::fitsInside({10, 10, 100, 100}, {0, 0, 109, 200}));
    EXPECT_FALSE(engine::fitsInside({-1, 10, 100, 100}, {0, 0, 500, 500}));
}

TEST(WindowPlacementTest, ThePlaceIsRememberedAndADamagedOneRefused) {
    std::string dir = (fs::temp_directory_path() / "tabbix-window-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's in dir itself, so it needs the mutable
    // buffer.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::Settings& store = engine::Settings::instance();
    ASSERT_TRUE(store.open(dir));

    EXPECT_FALSE(engine::loadWindowPlacement(store).has_value());  // none stored: the default
    // A negative x is valid, as a screen may lie to the left of the main one.
    engine::saveWindowPlacement(store, {-40, 30, 450, 800});
    EXPECT_EQ(engine::loadWindowPlacement(store), (WindowRect{-40, 30, 450, 800}));
    EXPECT_TRUE(lines.empty());

    // Damages one stored value only; the whole place is then refused, with one log line.
    store.setIntegerForKey("x_window_height", 3);
    EXPECT_FALSE(engine::loadWindowPlacement(store).has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no window"), std::string::npos) << lines[0];

    store.close();
    engine::setLogSink(previous);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(ViewTransformTest, TheFrameSitsInBarsAndPointsMapIntoIt) {
    engine::ViewTransform view;
    // A 1280 x 1024 screen of a high-density display: 2560 x 2048 pixels.
    view.setGeometry(Size(1280.f, 1024.f), Size(2560.f, 2048.f));
    EXPECT_EQ(view.frameSize(), Size(2560.f, 2048.f));  // exact fit until asked otherwise
    view.setKeepAspect(true, kDesign);
    const engine::Viewport v = view.viewport();
    // The frame is 2048 * 720 / 1280 = 1152 pixels wide, which leaves (2560 - 1152) / 2 = 704 on
    // each side.
    EXPECT_EQ(v.x, 704);
    EXPECT_EQ(v.width, 1152);
    EXPECT_EQ(v.height, 2048);
    EXPECT_EQ(view.frameSize(), Size(1152.f, 2048.f));

    const engine::Vec2 corner = view.toFramePixels(engine::Vec2(352.f, 0.f));
    EXPECT_FLOAT_EQ(corner.x, 0.f);
    EXPECT_FLOAT_EQ(corner.y, 0.f);
    // 640 points are 1280 pixels, less the bar of 704 gives 576; y stays measured from the top.
    const engine::Vec2 centre = view.toFramePixels(engine::Vec2(640.f, 512.f));
    EXPECT_FLOAT_EQ(centre.x, 576.f);
    EXPECT_FLOAT_EQ(centre.y, 1024.f);
    EXPECT_TRUE(view.insideFrame(engine::Vec2(352.f, 0.f)));
    // The far corner counts as inside: 928 * 2 = 1856 = 704 + 1152.
    EXPECT_TRUE(view.insideFrame(engine::Vec2(928.f, 1024.f)));
    EXPECT_FALSE(view.insideFrame(engine::Vec2(351.f, 500.f)));
    EXPECT_FALSE(view.insideFrame(engine::Vec2(929.f, 500.f)));
}

}  // namespace
