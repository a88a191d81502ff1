// SPDX-License-Identifier: MIT
// Display events the board raises on the game screen.

#include "Interface/Tabbix/AwardScoreLayer.h"
#include "engine/ui/LabelBMFont.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using EventsTest = ScreenTest;

// Sends display events straight to the game screen and reads the labels and the overlay they
// change. The wording comes from a text table that the tests replace, so expected strings can be
// followed from the pieces given. An event carries two numbers, and its type decides whether one,
// both or none of them are used.
TEST_F(EventsTest, SelectInfoShowsTheHintAndZeroEmptiesIt) {
    UseTexts({{1, "Cats "}, {2, "points "}});
    engine::LabelBMFont* hint = m_screen->getSelectInfoText();
    ASSERT_NE(hint, nullptr);
    m_screen->onGuiEvent(GUI_EVENT_SELECT_INFO, 4, 80);
    EXPECT_EQ(hint->getString(), "Cats 4 points 80");
    // A count of 0 empties the hint, even though the second number still says 80.
    m_screen->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 80);
    EXPECT_EQ(hint->getString(), "");
}

TEST_F(EventsTest, TextsAreFormatsOfNumbersOnlyAndCutTo31Characters) {
    // Other % sequences of the table show as they stand; nothing reads a missing argument.
    UseTexts({{1, "Cats %s%n "}, {2, "worth 100%% "}, {14, "%d left %x"}});
    engine::LabelBMFont* hint = m_screen->getSelectInfoText();
    ASSERT_NE(hint, nullptr);
    // The hint is text 1, the count, a space, text 2 and the points, so the % signs are plain
    // characters here.
    m_screen->onGuiEvent(GUI_EVENT_SELECT_INFO, 3, 45);
    EXPECT_EQ(hint->getString(), "Cats %s%n 3 worth 100%% 45");

    m_screen->onGuiEvent(GUI_EVENT_LEFT_STARS, 12, 0);
    ASSERT_NE(m_screen->getLeftStarsLabel(), nullptr);
    // Only %d is replaced, by 12; %x stays.
    EXPECT_EQ(m_screen->getLeftStarsLabel()->getString(), "12 left %x");

    UseTexts({{1, "The group you picked holds "}, {2, "cats, worth "}, {14, std::string(40, 'x')}});
    m_screen->onGuiEvent(GUI_EVENT_SELECT_INFO, 10, 500);
    // Text 1 takes 27 characters, which leaves four for "10 c" before the cut at 31.
    EXPECT_EQ(hint->getString(), "The group you picked holds 10 c");
    m_screen->onGuiEvent(GUI_EVENT_LEFT_STARS, 1, 0);
    // This text has no %d, so the number is left out and only the cut applies: 40 characters
    // become 31.
    EXPECT_EQ(m_screen->getLeftStarsLabel()->getString(), std::string(31, 'x'));
}

// The overlay exists from the start but is hidden; the event fills in its score, shows it, and
// leaves the number readable from the screen.
TEST_F(EventsTest, AwardScoreShowsTheOverlayAndIsKept) {
    auto* overlay = m_screen->getChildByTagAs<AwardScoreLayer>(kTagAwardScore);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    m_screen->onGuiEvent(GUI_EVENT_AWARD_SCORE, 1820, 0);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(m_screen->getAwardScore(), 1820);
    ASSERT_NE(overlay->m_pBmfScoe, nullptr);
    EXPECT_EQ(overlay->m_pBmfScoe->getString(), "1820");
}

TEST_F(EventsTest, EventsWithoutAnEffectChangeNothing) {
    engine::LabelBMFont* target = engine::LabelBMFont::create("", "fonts/tabbix_w.fnt");
    ASSERT_NE(target, nullptr);
    // Binds a label of the test's own under the name the screen uses for the target score, so that
    // its text can be watched.
    m_screen->onAssignMember(m_screen, "bmf_score1", target);
    // Shows first that the label does react, otherwise the unchanged text below would prove
    // nothing.
    m_screen->onGuiEvent(GUI_EVENT_TARGET_SCORE, 2500, 0);
    EXPECT_EQ(target->getString(), "2500");
    // The numbers 77 and 7 appear nowhere else, so a label or score that took them would be
    // noticed.
    for (int event : {0, 4, 5})
        m_screen->onGuiEvent(GUI_EVENT_TYPE(event), 77, 7);
    EXPECT_EQ(target->getString(), "2500");
    EXPECT_EQ(m_screen->getAwardScore(), 0);
}

}  // namespace
}  // namespace screen_test
