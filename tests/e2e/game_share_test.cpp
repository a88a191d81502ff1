// The passed-level dialog's share button: the result goes to the clipboard as a short text
// (one "share TEXT" trace line) and a "Copied" notice shows under the button, then fades.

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
    // Under the share button (186, 462 in scene points: 818 from the top).
    EXPECT_GT(copied.differingPixels(before, 120, 870, 140, 40), 100);
    EXPECT_EQ(after.differingPixels(before, 120, 870, 140, 40), 0);
}

}  // namespace
