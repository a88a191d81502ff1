// SPDX-License-Identifier: MIT
// A level result left on screen, rebuilt by the main menu on a new game screen, and the
// continuation of a saved board.

#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// A saved board is rebuilt by the board itself, while a passed or failed level puts a state on the
// board, copies the stored result into the current level and score, and brings up the matching
// dialog. The board calls are skipped when there is no board; the header, coins and dialog of a
// result are still handled.
void TabbixLayer::OnResume() {
    if (m_pBoard)
        m_pBoard->resume();
}

void TabbixLayer::OnResumeSuccess() {
    if (m_pBoard)
        m_pBoard->setInitialState(std::make_unique<GamePassLevelState>(m_pBoard));
    // The stored result becomes the current level and score first, because ShowHead below reads
    // those current values back from the record.
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setLevel(record->getSuccessLv());
    record->setCurScore(record->getSuccessScore());
    ShowHead(record->getLevel(), record->getCurScore());
    ShowCoin(record->getCurMoney());
    if (m_pLeftStarsLabel)
        m_pLeftStarsLabel->setVisible(false);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (auto* win = scene ? scene->getChildByTagAs<GameWin>(kTagGameWin) : nullptr)
        win->ShowWin();
    SwitchControl(false);
}

void TabbixLayer::OnResumeFailed() {
    if (m_pBoard)
        m_pBoard->setInitialState(std::make_unique<GameRunningState>(m_pBoard));
    TabbixDataMgr* record = getTabbixDataMgr();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    GameFailLayer* fail = scene ? scene->getChildByTagAs<GameFailLayer>(kTagGameFail) : nullptr;
    // The dialog may already be in the scene. It is opened only when the tag finds none, so a
    // second one is not stacked on it.
    if (!fail && scene) {
        fail = OpenLayer<GameFailLayer>("GameFailLayer", "GameFailLayer", 5, kTagGameFail);
        if (fail && !m_pFailDialog)
            m_pFailDialog = fail;
    }
    if (fail)
        fail->ShowFailNow(record->getFailLv());
    record->setCurScore(record->getFailScore());
    record->setLevel(record->getFailLv());
    ShowHead(record->getFailLv(), record->getFailScore());
    ShowCoin(record->getCurMoney());
}
