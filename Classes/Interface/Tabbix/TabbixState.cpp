// SPDX-License-Identifier: MIT
#include "Interface/Tabbix/TabbixState.h"

#include "Common/GameTypes.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The end-of-level sequences advance one step per this much accumulated frame time.
constexpr float kStepSeconds = 0.3f;

template <class T>
T* SceneChild(int tag) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getChildByTagAs<T>(tag) : nullptr;
}

// Adds dt and says whether a step is due; at most one step per frame, the rest carried.
bool StepDue(float& elapsed, float dt) {
    elapsed += dt;
    if (elapsed < kStepSeconds)
        return false;
    elapsed -= kStepSeconds;
    return true;
}

}  // namespace

void TabbixState::onTap(engine::Vec2 p) {
    if (m_pBoard)
        m_pBoard->SelectAt(p);
}

std::unique_ptr<TabbixState> GameInitState::execute(float) {
    if (!m_pBoard)
        return nullptr;
    // Also hand over when the entry check has ended without a tile in the top-right cell
    // (a tile that could not be made): the level must not stay in the entry.
    if (m_pBoard->isInitFinish() || !m_pBoard->isInitRunning())
        return std::make_unique<GameRunningState>(m_pBoard);
    return nullptr;
}

void UseHammerState::onTap(engine::Vec2 p) {
    if (m_pBoard)
        m_pBoard->HammerAt(p);
}

std::unique_ptr<TabbixState> UseHammerState::onCancel(BoardTool tool) {
    if (tool != BoardTool::Hammer)
        return nullptr;
    return std::make_unique<GameRunningState>(m_pBoard);
}

std::unique_ptr<TabbixState> UseResetState::onShuffleMoved() {
    return std::make_unique<GameRunningState>(m_pBoard);
}

void UseChangeColorState::onTap(engine::Vec2 p) {
    if (m_pBoard)
        m_pBoard->onClick_ChangeColor(p, m_bColorChosen);
}

std::unique_ptr<TabbixState> UseChangeColorState::onCancel(BoardTool tool) {
    if (tool != BoardTool::ChangeColor)
        return nullptr;
    return std::make_unique<GameRunningState>(m_pBoard);
}

void GamePassLevelState::enter() {
    TabbixDataMgr* record = getTabbixDataMgr();
    {
        // The pass and the reset of the offer taken on an earlier one are one record.
        TabbixDataMgr::WriteGroup group(record);
        record->setSuccessLv(record->getLevel());
        record->setSuccessScore(record->getCurScore());
        // A new pass has an offer of its own, whatever was taken on an earlier one.
        if (record->getOfferTakenLv() != 0)
            record->setOfferTakenLv(0);
    }
    if (auto* win = SceneChild<GameWin>(kTagGameWin))
        win->SetPassReached(true);
    if (!m_pBoard)
        return;
    TabbixLayer* layer = m_pBoard->getLayer();
    if (layer && layer->getLeftStarsLabel())
        layer->getLeftStarsLabel()->setVisible(true);
    m_nLeft = m_pBoard->getLeftStarNum();
    if (layer) {
        layer->onGuiEvent(GUI_EVENT_LEFT_STARS, m_nLeft, 0);
        layer->SwitchPauseBtn(false);
    }
}

std::unique_ptr<TabbixState> GamePassLevelState::execute(float dt) {
    if (!m_pBoard || m_bFinished)
        return nullptr;
    if (!StepDue(m_fElapsed, dt))
        return nullptr;
    if (m_pBoard->PassCountdownStep(m_nLeft)) {
        m_bCounted = true;
        m_bFinished = true;
    }
    return nullptr;
}

void GamePassLevelState::exit() {
    TabbixLayer* layer = m_pBoard ? m_pBoard->getLayer() : nullptr;
    if (layer && layer->getLeftStarsLabel())
        layer->getLeftStarsLabel()->setVisible(false);
    if (auto* win = SceneChild<GameWin>(kTagGameWin)) {
        const float height = engine::Director::instance().getVisibleSize().height;
        TabbixDataMgr* record = getTabbixDataMgr();
        win->setPosition(0.f, height);
        win->setVisible(true);
        win->SetMission(record->getLevel());
        win->SetScore(record->getCurScore());
        engine::Audio::instance().playEffect("sounds/task_successful.mp3");
        engine::Audio::instance().playEffect("sounds/cheer.mp3");
        win->runAction(engine::Sequence::create({
            engine::EaseElasticOut::create(engine::MoveBy::create(1.5f, engine::Vec2(0.f, -height)),
                                           0.5f),
            engine::CallFuncN::create([win](engine::Node* node) { win->ShowEndCallBack(node); }),
        }));
    }
    if (layer)
        layer->SwitchControl(false);
}

GameOverState::GameOverState(Tabbix* board) : TabbixState(kStatusGameOver, board) {
    if (board && board->getLayer())
        board->getLayer()->SwitchPauseBtn(false);
}

void GameOverState::enter() {
    if (auto* fail = SceneChild<GameFailLayer>(kTagGameFail))
        fail->SetDismissed(false);
    TabbixDataMgr* record = getTabbixDataMgr();
    TabbixDataMgr::WriteGroup group(record);
    record->setFailLv(record->getLevel());
    record->setFailScore(record->getCurScore());
}

std::unique_ptr<TabbixState> GameOverState::execute(float dt) {
    if (!m_pBoard)
        return nullptr;
    if (StepDue(m_fElapsed, dt))
        m_pBoard->FailClearStep(m_nSteps);
    return nullptr;
}
