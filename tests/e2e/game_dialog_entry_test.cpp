// SPDX-License-Identifier: MIT
// The result dialogs drop in from above with an elastic overshoot: their dim veil covers the
// whole screen from the first frame in which the dialog moves, instead of travelling with it
// and leaving a bright band of the game screen at the top. A saved level one tap from its
// end gives each dialog; shots every few frames through the drop show the top rows.

#include <gtest/gtest.h>

#include <string>

#include "game_session.h"

namespace {

using game::RanClean;
using game::Session;
using game::Shot;

// A board whose only group is the two cats at the bottom of the first column; `others`
// gives every other cell's colour from its row and column.
template <class Others>
std::string OnePairBoard(Others others) {
    std::string board;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            board += col == 0 && row < 2 ? '1' : char('0' + others(row, col));
    return board;
}

int Brightness(Shot::Rgb c) {
    return c.r + c.g + c.b;
}

TEST(GameDialogs, TheVeilCoversTheWholeScreenWhileAResultDialogDropsIn) {
    const struct {
        const char* dialog;
        std::string board;
    } rows[] = {
        // Nothing else: the pair ends the level with the full bonus, far above the target.
        {"level passed", OnePairBoard([](int, int) { return 0; })},
        // Three colours in diagonals never touch, even after the pair is gone: the level
        // ends with 98 cats left and 20 points, short of the target.
        {"level failed", OnePairBoard([](int row, int col) { return 2 + (row + col) % 3; })},
    };
    constexpr int kShots = 30;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dialog);
        Session session;
        session.setString("save_cur_stars", row.board);
        session.setInt("pause_lv", 1);
        session.setInt("pause_score", 0);
        session.setString("save_cur_stars_enc", game::Md5Hex(row.board + "1" + "0"));
        // The dialog starts to drop about 4 s after the tap, and overshoots during its first
        // half second; shots every 4 frames from 3.4 s to 5.4 s after the tap.
        std::string script = "wait 0.5\npress btn_continue\nwait 1.5\nshot before.png\n" +
                             game::TapCell(1, 0) + "\nwait 3.4\n";
        for (int i = 0; i < kShots; ++i)
            script += "frames 4\nshot s" + std::to_string(i) + ".png\n";
        cli::Result run = session.play(script);
        ASSERT_TRUE(RanClean(run)) << run.err;

        Shot before(session.file("before.png"));
        ASSERT_TRUE(before.loaded());
        int undimmed = 0, dimmed = 0;
        for (int i = 0; i < kShots; ++i) {
            Shot shot(session.file("s" + std::to_string(i) + ".png"));
            ASSERT_TRUE(shot.loaded()) << i;
            // The dialog is on its way once anything of the board's bottom row darkens.
            bool moving =
                Brightness(shot.at(360, 1270)) < Brightness(before.at(360, 1270)) * 9 / 10 ||
                Brightness(shot.at(4, 2)) < Brightness(before.at(4, 2)) * 9 / 10;
            if (!moving) {
                EXPECT_EQ(dimmed, 0) << "shot " << i << ": the veil went away during the drop";
                ++undimmed;
                continue;
            }
            ++dimmed;
            // The top rows at both sides, outside the panel: dimmed like the rest.
            for (int y : {0, 3})
                for (int x : {4, 715}) {
                    EXPECT_LT(Brightness(shot.at(x, y)), Brightness(before.at(x, y)) * 6 / 10)
                        << "shot " << i << " at (" << x << ", " << y << ")";
                }
        }
        // The window held both the last still frames and the whole overshoot.
        EXPECT_GT(undimmed, 0);
        EXPECT_GT(dimmed, 15);
    }
}

}  // namespace
