// SPDX-License-Identifier: MIT
// The passed-level dialog's share button: the result goes to the clipboard as a short text
// (one "share TEXT" trace line) and a "Copied" notice shows over the button, then fades.

#include <gtest/gtest.h>

#include "game_session.h"

namespace {

using game::CountLines;
using game::RanClean;
using game::Session;
using game::Shot;

TEST(GameShare, TheShareButtonCopiesTheResultAndSaysSo) {
    Session session;
    session.setInt("success_lv", 5);  // a passed level 5 waits in the record
    session.setInt("success_score", 14200);
    cli::Result run = session.play(
        "wait 0.5\npress btn_continue\nwait 3\nshot before.png\npress btn_weixin\nwait 0.3\n"
        "shot copied.png\nwait 2\nshot after.png\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(CountLines(run.err, "share Level 5 cleared with 14200 points in Tabbix"), 1)
        << run.err;
    Shot before(session.file("before.png")), copied(session.file("copied.png")),
        after(session.file("after.png"));
    ASSERT_TRUE(before.loaded() && copied.loaded() && after.loaded());
    // In the share button's column (x = 186), wherever the dialog's layout puts it: the
    // notice stands out far beyond what the dialog's own glints change, and is gone after.
    const int copiedDiff = copied.differingPixels(before, 96, 0, 180, 1280);
    const int afterDiff = after.differingPixels(before, 96, 0, 180, 1280);
    EXPECT_GT(copiedDiff, 4 * afterDiff + 300) << copiedDiff << " " << afterDiff;
}

}  // namespace
