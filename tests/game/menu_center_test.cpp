// SPDX-License-Identifier: MIT
#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Center/HelpLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "engine/render/Texture.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;

// Drives the main menu of a launched game against the one player record that the menu and the game
// screen share. Tests write that record either before Launch(), so that the menu is built from it,
// or afterwards, and then make the menu read it again through a press or a direct call. Results
// are read from three places: the menu's own controls, the record, and the scene's children found
// by tag. Layers open and close with the frame loop, so tests run a frame between a press that
// replaces or closes one and the lookup that follows.
class MenuTest : public LaunchedGameTest {
protected:
    CenterLayer* Menu() { return Child<CenterLayer>(kTagCenterLayer); }
    static std::string Picture(engine::Sprite* sprite) {
        // A missing sprite or texture gives an empty name, so a search for a file name in it fails
        // the expectation instead of crashing the test.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
};

// Nothing is written to the record here, so these are the values of a new player: no game to
// continue, no coins, the weekly reward on offer and the sound at full volume.
TEST_F(MenuTest, FirstLaunch) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->m_pBtnContinue, nullptr);
    EXPECT_FALSE(menu->m_pBtnContinue->isEnabled());
    EXPECT_TRUE(menu->m_pBtnStartGame->isEnabled());
    EXPECT_TRUE(menu->m_pBtnReward->isVisible());
    EXPECT_TRUE(menu->m_pBtnReward->isEnabled());
    EXPECT_TRUE(menu->m_pSpLight2->isVisible());
    EXPECT_EQ(menu->m_pBmfCoin->getString(), "0");
    EXPECT_EQ(menu->m_pBmfHighScore->getString(), "0");
    EXPECT_EQ(menu->m_pBtnStartGame->getTouchPriority(), -1);
    auto& audio = engine::Audio::instance();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.f);
    EXPECT_EQ(audio.currentMusic(), "sounds/enter_game.mp3");
    // The texture's name may carry folders in front, so only the end part that tells the two
    // button pictures apart is searched for.
    EXPECT_NE(Picture(menu->m_pSpSetPao).find("ui_cat/btn_set.png"), std::string::npos);
    // The id label is optional in this test. A new player has no id, so its text is the bare
    // prefix, text 170.
    if (menu->m_pTtfId) {
        EXPECT_EQ(menu->m_pTtfId->getString(), getPStringData()->GetData(170));
    }
}

// The id line shows only with an id after "Player ID:", and a seven-digit coin count
// shrinks to stay inside its frame (between the coin picture and the plus button).
TEST_F(MenuTest, TheIdLineNeedsAnIdAndLongCoinCountsShrinkIntoTheirFrame) {
    const struct {
        const char* id;
        int coins;
        bool idShown;
        // True when the count has to go below the label's usual scale to fit.
        bool shrunk;
    } rows[] = {{"", 30, false, false}, {"a1", 1234567, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        TabbixDataMgr* record = getTabbixDataMgr();
        // The record is filled before the launch because the labels are checked straight after it,
        // with no refresh between.
        record->setUserId(row.id);
        record->setCurMoney(row.coins);
        Launch();
        CenterLayer* menu = Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->m_pTtfId, nullptr);
        EXPECT_EQ(menu->m_pTtfId->isVisible(), row.idShown);
        // The text is set even when the line is hidden: with an empty id it is just the prefix.
        EXPECT_EQ(menu->m_pTtfId->getString(), getPStringData()->GetData(170) + row.id);
        engine::LabelBMFont* coins = menu->m_pBmfCoin;
        EXPECT_EQ(coins->getString(), std::to_string(row.coins));
        // The drawn width is the content width times the scale. The limit is 124 points, and the
        // extra 0.01 absorbs float rounding.
        EXPECT_LE(coins->getContentSize().width * coins->getScale(), 124.01f);
        // 0.85 separates the two cases: "30" stays at or above it, while "1234567" is scaled below
        // it.
        EXPECT_EQ(coins->getScale() < 0.85f, row.shrunk) << coins->getScale();
    }
}

// A tool count of three digits shrinks to stay inside the 40-point badge on its button;
// a one-digit count keeps its size. Seven-digit coins fit the game screen's frame too.
TEST_F(MenuTest, TheGameScreenFitsLongCountsIntoBadgesAndFrames) {
    TabbixDataMgr* record = getTabbixDataMgr();
    // Counts set before the launch survive the Start press, which resets the game in progress but
    // keeps tools and coins.
    record->setHammerCount(123);
    record->setResetCount(7);
    record->setCurMoney(1234567);
    Launch();
    ASSERT_NE(Menu(), nullptr);
    Press(Menu()->m_pBtnStartGame);
    Frames(1);
    auto* game = Child<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(game, nullptr);
    // 123 hammers must shrink, while 7 resets must stay at full scale.
    const struct {
        engine::ControlButton* button;
        bool shrunk;
    } rows[] = {{game->getUsebreakButton(), true}, {game->getUsenellButton(), false}};
    for (const auto& row : rows) {
        ASSERT_NE(row.button, nullptr);
        engine::Node* badge = row.button->getChildByTag(101);
        ASSERT_NE(badge, nullptr);
        // The count is taken as the badge's first child, which is only sound while the badge has
        // exactly one.
        ASSERT_EQ(badge->getChildrenCount(), 1u);
        engine::Node* count = badge->getChildren()[0];
        // The count gets 30 of the badge's 40 points, which leaves a margin around the digits,
        // plus 0.01 for rounding.
        EXPECT_LE(count->getContentSize().width * count->getScale(), 30.01f);
        EXPECT_EQ(count->getScale() < 1.f, row.shrunk);
    }
    ASSERT_NE(game->getCoinLabel(), nullptr);
    EXPECT_EQ(game->getCoinLabel()->getString(), "1234567");
    EXPECT_LE(game->getCoinLabel()->getContentSize().width * game->getCoinLabel()->getScale(),
              100.01f);
}

// The reward returns once 604800 seconds have passed, which is 7 * 24 * 60 * 60. The limit is
// inclusive: one second less keeps it hidden.
TEST_F(MenuTest, RewardComesBackAfterAWeek) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    TabbixDataMgr* record = getTabbixDataMgr();
    // Read once, so that every row counts back from the same moment.
    const int now = engine::Director::instance().getClock().secondsNow();
    const struct {
        int waited;
        bool shown;
        int flagAfter;
    } rows[] = {{604800, true, 0}, {604799, false, 1}, {0, false, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.waited);
        // Marked as collected again for each row, because the first row makes Update() clear the
        // flag to 0.
        record->setHaveGetAward(1);
        record->setLastGetAwardTime(now - row.waited);
        menu->Update();
        EXPECT_EQ(menu->m_pBtnReward->isVisible(), row.shown);
        EXPECT_EQ(menu->m_pBtnReward->isEnabled(), row.shown);
        EXPECT_EQ(menu->m_pSpLight2->isVisible(), row.shown);
        // Update() writes as well as reads: when the week is over it drops the collected flag in
        // the record, otherwise the flag stays 1.
        EXPECT_EQ(record->getHaveGetAward(), row.flagAfter);
    }
}

// One button switches music and effects together. Each press must change the record, both volumes
// and the picture, and the second press must undo the first.
TEST_F(MenuTest, SoundSwitchPressedTwiceIsBackWhereItWas) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    auto& audio = engine::Audio::instance();
    Press(menu->m_pBtnSet);
    EXPECT_EQ(getTabbixDataMgr()->getBackgroundMusic(), 0);
    // The default passed here is 1, so a 0 can only come from a value the press really stored.
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("back_ground_music", 1), 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.f);
    EXPECT_NE(Picture(menu->m_pSpSetPao).find("ui_cat/btn_set2.png"), std::string::npos);
    Press(menu->m_pBtnSet);
    EXPECT_EQ(getTabbixDataMgr()->getBackgroundMusic(), 1);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.f);
    EXPECT_NE(Picture(menu->m_pSpSetPao).find("ui_cat/btn_set.png"), std::string::npos);
}

// Any one of the three leftovers is enough to resume: a passed level above 0, a board text that is
// not empty, or a failed level above 0. Negative levels count as none, so -1 with -3 and no board
// gives false.
TEST_F(MenuTest, CheckCanResume) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    TabbixDataMgr* record = getTabbixDataMgr();
    const struct {
        int successLv;
        const char* board;
        int failLv;
        bool expected;
    } rows[] = {
        {0, "", 0, false}, {1, "", 0, true},    {0, "12", 0, true},
        {0, "", 2, true},  {-1, "", -3, false},
    };
    for (const auto& row : rows) {
        // All three values are written in each row, so nothing is left over from the row before.
        record->setSuccessLv(row.successLv);
        record->saveCurStarsToFile(row.board);
        record->setFailLv(row.failLv);
        EXPECT_EQ(menu->CheckCanResume(), row.expected)
            << row.successLv << " '" << row.board << "' " << row.failLv;
    }
}

// Continue looks for a passed level first, then a saved board, then a failed level.
struct ContinueRow {
    int successLv;
    // Whether a saved board exists; true stores a text of 100 characters.
    bool board;
    int failLv;
    // False accepts both a dialog that is absent and one that is there but hidden.
    bool winShown;
    bool failShown;
};

class MenuContinueTest : public MenuTest, public testing::WithParamInterface<ContinueRow> {};

// Each row fills the record after the launch, presses Continue, and checks that the game screen
// has replaced the menu with at most the expected dialog on top.
TEST_P(MenuContinueTest, ReopensWhatWaits) {
    const ContinueRow& row = GetParam();
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setSuccessLv(row.successLv);
    // A score goes with the passed level only when there is one, so the other rows hold no trace
    // of a pass.
    record->setSuccessScore(row.successLv ? 1200 : 0);
    record->saveCurStarsToFile(row.board ? std::string(100, '1') : "");
    record->setFailLv(row.failLv);
    // At launch the record was empty and Continue was disabled. The controls are switched on again
    // now that there is something to continue, before the press.
    menu->SwitchControl(true);
    Press(menu->m_pBtnContinue);
    Frames(1);
    ASSERT_NE(Child<TabbixLayer>(kTagTabbixLayer), nullptr);
    EXPECT_EQ(Child<CenterLayer>(kTagCenterLayer), nullptr);
    auto* win = Child<GameWin>(kTagGameWin);
    auto* fail = Child<GameFailLayer>(kTagGameFail);
    EXPECT_EQ(win && win->isVisible(), row.winShown);
    EXPECT_EQ(fail && fail->isVisible(), row.failShown);
}

// The rows pin the order. Passed level 2 wins over a saved board, a saved board wins over failed
// level 3 and shows no dialog, and the failed level counts only when it is alone.
INSTANTIATE_TEST_SUITE_P(Rows, MenuContinueTest,
                         testing::Values(ContinueRow{2, true, 0, true, false},
                                         ContinueRow{0, true, 3, false, false},
                                         ContinueRow{0, false, 3, false, true}));

// While help is open the menu's buttons are disabled, and closing it must bring them back
// according to the record of that moment, not the one from before.
TEST_F(MenuTest, HelpDisablesTheMenuUntilItCloses) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Press(menu->m_pBtnHelp);
    auto* help = Child<HelpLayer>(kTagHelpLayer);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getZOrder(), 5);
    EXPECT_EQ(help->GetOpener(), menu);
    EXPECT_FALSE(menu->m_pBtnStartGame->isEnabled());
    EXPECT_FALSE(menu->m_pBtnHelp->isEnabled());

    getTabbixDataMgr()->setFailLv(3);  // something to continue by the time it closes
    Press(help->m_pBtnClose);
    Frames(1);
    EXPECT_EQ(Child<HelpLayer>(kTagHelpLayer), nullptr);
    EXPECT_TRUE(menu->m_pBtnStartGame->isEnabled());
    // Continue was disabled at launch, so this holds only if closing help looks at the record
    // again and finds failed level 3.
    EXPECT_TRUE(menu->m_pBtnContinue->isEnabled());
}

// Opening the panel blocks Start through its touch flag, unlike help, which disables the button.
// Both presses on the panel must reach the record and the coin label at once.
TEST_F(MenuTest, QuickOfferPanel) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetQuickOfferButton(), nullptr);
    menu->OpenQuickOffer();
    ASSERT_NE(menu->GetQuickOfferPanel(), nullptr);
    EXPECT_FALSE(menu->m_pBtnStartGame->isTouchEnabled());
    EXPECT_FALSE(menu->GetQuickOfferButton()->isEnabled());

    auto* buyCoins = dynamic_cast<engine::ControlButton*>(
        menu->GetQuickOfferPanel()->findByName("btn_quickbuy4"));
    Press(buyCoins);
    auto* buyHammer = dynamic_cast<engine::ControlButton*>(
        menu->GetQuickOfferPanel()->findByName("btn_quickbuy1"));
    Press(buyHammer);
    // A new record starts with 0 coins and 0 hammers, so 5 coins and 1 hammer are the net result
    // of both presses.
    EXPECT_EQ(getTabbixDataMgr()->getCurMoney(), 5);
    EXPECT_EQ(getTabbixDataMgr()->getHammerCount(), 1);
    EXPECT_EQ(menu->m_pBmfCoin->getString(), "5");

    Press(dynamic_cast<engine::ControlButton*>(
        menu->GetQuickOfferPanel()->findByName("btn_quickclose")));
    // The panel is looked up again only after a frame has run since the close press.
    Frames(1);
    EXPECT_EQ(menu->GetQuickOfferPanel(), nullptr);
    EXPECT_TRUE(menu->m_pBtnStartGame->isTouchEnabled());
    EXPECT_TRUE(menu->GetQuickOfferButton()->isEnabled());
}

// Start clears the pass, the failure, the score and the board, and sets the level back to 1, while
// coins and tools belong to the player and stay.
TEST_F(MenuTest, NewGameForgetsTheGameInProgressButNotTheCoins) {
    Launch();
    CenterLayer* menu = Menu();
    ASSERT_NE(menu, nullptr);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(40);
    record->setHammerCount(2);
    record->saveCurStarsToFile(std::string(100, '1'));
    record->setSuccessLv(3);
    record->setFailLv(2);
    record->setCurScore(999);
    record->setLevel(3);
    // Moves the clock off the launch time, so the energy time checked below must have been stamped
    // by the press and not by the launch.
    engine::Director::instance().getClock().advance(5.0);

    Press(menu->m_pBtnStartGame);
    EXPECT_EQ(record->getSuccessLv(), 0);
    EXPECT_EQ(record->getSuccessScore(), 0);
    EXPECT_EQ(record->getFailLv(), 0);
    EXPECT_EQ(record->getFailScore(), 0);
    EXPECT_EQ(record->getCurScore(), 0);
    EXPECT_EQ(record->getLevel(), 1);
    // Starts as "x", so an empty result proves that getCurStars() overwrote it.
    std::string board = "x";
    record->getCurStars(board);
    EXPECT_EQ(board, "");
    EXPECT_EQ(record->getCurMoney(), 40);
    EXPECT_EQ(record->getHammerCount(), 2);
    EXPECT_EQ(record->getCurEnergyTime(), frame_test::kEpoch + 5);
    Frames(1);
    // The menu must be gone only if the game screen did come up.
    if (Child<engine::Node>(kTagTabbixLayer)) {
        EXPECT_EQ(Child<CenterLayer>(kTagCenterLayer), nullptr);
    }
}

}  // namespace
