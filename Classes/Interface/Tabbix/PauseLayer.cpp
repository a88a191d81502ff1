// SPDX-License-Identifier: MIT
#include "PauseLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "ScreenRegistry.h"
#include "User/PStringData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The dialog's buttons are served first, then the dialog's own handler, which swallows
// every touch so that nothing beneath the dialog can be touched while it is up.
constexpr int kButtonPriority = -1130;
constexpr int kDialogPriority = -1129;
constexpr int kTextLeaveLevel = 145;
constexpr int kTextQuit = 146;
constexpr int kMenuZOrderFromDialog = 0;

}  // namespace

PauseLayer* PauseLayer::create() {
    return InitAutoreleased(new PauseLayer());
}

const LayoutTable* PauseLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {
            {"btn_ok", &PauseLayer::m_pBtnOk, kTouchFirst | kSwitched},
            {"btn_cancel", &PauseLayer::m_pBtnCancel, kTouchFirst | kSwitched},
            {"ttf_words", &PauseLayer::m_pTtfWords},
        },
        {
            {"on_ok", &PauseLayer::OnOk},
            {"on_cancel", &PauseLayer::OnCancel},
        },
        kButtonPriority};
    return &table;
}

void PauseLayer::onEnter() {
    setTargetedTouch(kDialogPriority, true);
    TabbixBaseLayer::onEnter();
    RecordWhatIsOnScreen();
}

void PauseLayer::onExit() {
    clearTargetedTouch();
    TabbixBaseLayer::onExit();
    removeAllChildren();
}

// Whatever is being played, or the result waiting on screen, is written to the record so
// that leaving through this dialog (or the application being closed) loses nothing. A
// result comes first: its board is over and must not come back as a level to continue.
void PauseLayer::RecordWhatIsOnScreen() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto* game = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer);
    if (!game)
        return;
    if (game->isPauseEnabled() && !game->IsShowingResult()) {
        if (Tabbix* board = game->getBoard())
            board->saveCurStars();
        return;
    }
    auto* fail = scene->getChildByTagAs<GameFailLayer>(kTagGameFail);
    if (fail && !fail->IsDismissed()) {
        fail->FailedRecord();
        return;
    }
    auto* win = scene->getChildByTagAs<GameWin>(kTagGameWin);
    if (win && win->IsPassReached())
        win->SuccessRecord();
}

void PauseLayer::ShowWords(int which) {
    if (!m_pTtfWords)
        return;
    if (which == 0)
        m_pTtfWords->setString(getPStringData()->GetData(kTextLeaveLevel));
    if (which == 1)
        m_pTtfWords->setString(getPStringData()->GetData(kTextQuit));
}

void PauseLayer::OnOk(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (scene->getChildByTag(kTagCenterLayer)) {
        // Over the main menu OK quits the game; the record is already flushed.
        engine::Director::instance().end();
        return;
    }
    if (auto* game = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer)) {
        scene->removeChild(game);
        if (auto* offer = scene->getChildByTagAs<CoinShowLayer>(kTagCoinShow))
            scene->removeChild(offer);
        OpenScreen("CenterLayer", "CenterLayer", kMenuZOrderFromDialog, kTagCenterLayer);
    }
    removeFromParent();
}

void PauseLayer::OnCancel(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    if (!engine::Director::instance().getRunningScene())
        return;
    removeFromParent();
}
