// SPDX-License-Identifier: MIT
// The level-passed dialog: its stars, the offer window of the first levels, the level line
// and the way on to the next level.

#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

// Works on the level-passed dialog that a new game screen already holds, calling its steps
// directly instead of passing a level. The stars, the offer window and the Next button are each
// tested alone, so a test sets the level, state or flags that its step reads from the record, the
// board or the dialog. Effects and removals need time or frames to finish, and the checks before
// and after such a wait tell the start of a step from its end.
constexpr int kOfferPopupTag = 502;

class WinTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_win = Child<GameWin>(kTagGameWin);
        ASSERT_NE(m_win, nullptr);
        // Checked once here because the tests and StarsShown() use all the stars without a test
        // for null.
        for (engine::Sprite* star : m_win->m_pSpWin)
            ASSERT_NE(star, nullptr);
    }

    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (engine::Sprite* star : m_win->m_pSpWin)
            shown.push_back(star->isVisible());
        return shown;
    }

    GameWin* m_win = nullptr;  // owned by the scene
};

// A count of 0 shows nothing. A count of 2 shows the first two stars at once, the second one
// starting at five times its size and shrinking to 1 as it lands.
TEST_F(WinTest, StarEffectShowsTheFirstNStarsAndLandsThemInTheirPlaces) {
    EXPECT_EQ(StarsShown(), std::vector<bool>({false, false, false}));
    m_win->ShowStarEffect(0);
    EXPECT_EQ(StarsShown(), std::vector<bool>({false, false, false}));

    // Taken before the effect starts, as the place the star must end up in.
    const engine::Vec2 second = m_win->m_pSpWin[1]->getPosition();
    m_win->ShowStarEffect(2);
    EXPECT_EQ(StarsShown(), std::vector<bool>({true, true, false}));
    EXPECT_FLOAT_EQ(m_win->m_pSpWin[1]->getScale(), 5.f);
    Seconds(0.8);  // the second star lands 0.7 s after the call
    EXPECT_FLOAT_EQ(m_win->m_pSpWin[1]->getScale(), 1.f);
    EXPECT_FLOAT_EQ(m_win->m_pSpWin[1]->getPosition().x, second.x);
    EXPECT_FLOAT_EQ(m_win->m_pSpWin[1]->getPosition().y, second.y);
    EXPECT_EQ(StarsShown(), std::vector<bool>({true, true, false}));
}

// Only the level number is put in; %s stays as it stands. The cut comes after that: "Level 12"
// leaves room up to the space behind "campaign", and the shorter "Level 7" lets one more letter
// in.
TEST_F(WinTest, LevelLineIsTextSixteenWithTheLevelCutTo31) {
    UseTexts({{16, "Level %d %s of a long campaign of cats"}});
    EXPECT_EQ(LevelLineText(12), "Level 12 %s of a long campaign ");
    m_win->SetMission(12);
    ASSERT_NE(m_win->m_pBmfMission, nullptr);
    EXPECT_EQ(m_win->m_pBmfMission->getString(), "Level 12 %s of a long campaign ");
    auto* fail = Child<GameFailLayer>(kTagGameFail);
    ASSERT_NE(fail, nullptr);
    fail->SetMission(7);
    ASSERT_NE(fail->m_pBmfMission, nullptr);
    EXPECT_EQ(fail->m_pBmfMission->getString(), "Level 7 %s of a long campaign o");
}

TEST_F(WinTest, OfferWindowOnlyUpToLevelFourAndTakingItGrantsTheTools) {
    // The first level without an offer; level 4 below is the last one with it.
    Record()->setLevel(5);
    m_win->ShowEndCallBack(m_win);
    EXPECT_EQ(m_win->getChildByTag(kOfferPopupTag), nullptr);

    Record()->setLevel(4);
    Record()->setHammerCount(1);
    m_win->ShowEndCallBack(m_win);
    ASSERT_NE(m_win->getChildByTag(kOfferPopupTag), nullptr);
    ASSERT_NE(m_win->m_pBtnNext, nullptr);
    // Next is blocked until the offer has been taken.
    EXPECT_FALSE(m_win->m_pBtnNext->isEnabled());
    m_win->OnOfferTake(nullptr, engine::ControlEvent::TouchUpInside);
    // The second call must add nothing: 1 hammer plus one grant of 2 makes 3.
    m_win->OnOfferTake(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(Record()->getHammerCount(), 3);  // one window, one grant
    EXPECT_TRUE(m_win->m_pBtnNext->isEnabled());
    // Taking the offer leaves its window up; only closing removes it.
    EXPECT_NE(m_win->getChildByTag(kOfferPopupTag), nullptr);

    m_win->OnOfferClose(nullptr, engine::ControlEvent::TouchUpInside);
    Frames(1);
    EXPECT_EQ(m_win->getChildByTag(kOfferPopupTag), nullptr);
}

TEST_F(WinTest, NextGoesOnToTheFollowingLevelOnANewScreen) {
    Tabbix* board = m_screen->getBoard();
    // The board is put in its passed state and the dialog is marked as reached and made visible,
    // to match a level that has really been passed before Next is pressed.
    board->setInitialState(std::make_unique<GamePassLevelState>(board));
    Record()->setLevel(2);
    Record()->setSuccessLv(2);
    Record()->setSuccessScore(2600);
    m_win->SetPassReached(true);
    m_win->setVisible(true);
    Press(m_win->m_pBtnNext);
    // The flag and the pending pass are cleared by the press itself, before any frame runs, so the
    // same pass cannot be resumed later.
    EXPECT_FALSE(m_win->IsPassReached());
    EXPECT_EQ(Record()->getSuccessLv(), 0);
    EXPECT_EQ(Record()->getSuccessScore(), 0);
    Frames(10);
    // The dialog is still moving up, so the old screen must still be there.
    EXPECT_EQ(Child<TabbixLayer>(kTagTabbixLayer), m_screen);
    Frames(15);  // after the 0.3-s move up
    auto* next = Child<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, m_screen);
    EXPECT_EQ(Record()->getLevel(), 3);
}

}  // namespace
}  // namespace screen_test
