// SPDX-License-Identifier: MIT
// Scores in motion on the game screen: the counted-up score, the flying tile scores, the
// award animation of a passed level and the 0.8-s waits before the result dialogs.

#include <algorithm>

#include "Common/GameConstants.h"
#include "Common/StringUtil.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// These names are also the keys: unschedule() must get the same string that schedule() was given,
// or the callback keeps firing. The first two timers run side by side, one launching flights and
// the other counting the score up; the last two are single waits before a level's result.
const char* const kMoveScoreTimer = "_MoveScore";
const char* const kRefreshScoreTimer = "RefreshScore";
const char* const kWaitPassTimer = "StartWaitPassLvCallback";
const char* const kWaitFailedTimer = "StartWaitFailedPassLvCallback";
constexpr float kMoveScoreInterval = 0.12f;
constexpr float kRefreshScoreInterval = 0.0005f;  // below a frame: every frame
constexpr float kLevelEndWait = 0.8f;

// How far one frame moves the displayed score toward the current one.
int ScoreStep(int displayed, int current) {
    // The step shrinks as the gap closes, so the count slows toward the end. From 0 to 1000 it
    // takes 17 steps of 30 to reach 510, 19 of 10 to reach 700, 125 of 2 to reach 950, then 50 of
    // 1.
    if (displayed < current - 500)
        return 30;
    if (displayed < current - 300)
        return 10;
    if (displayed < current - 50)
        return 2;
    return 1;
}

// Flight targets are written for a screen 320 units wide; a visible width of 640 gives a factor of
// 2.
float FlightScale() {
    return engine::Director::instance().getVisibleSize().width / 320.f;
}

}  // namespace

void TabbixLayer::RefreshScore(float dt) {
    (void)dt;
    const int current = getTabbixDataMgr()->getCurScore();
    // The tick that reaches the current score leaves the timer running, and the next one stops it
    // here. A displayed score already above the current one also stops the timer and is not
    // counted down.
    if (m_nDisplayedScore >= current) {
        unschedule(kRefreshScoreTimer);
    } else {
        m_nDisplayedScore =
            std::min(current, m_nDisplayedScore + ScoreStep(m_nDisplayedScore, current));
    }
    if (m_pBmfScore2)
        m_pBmfScore2->setString(ConvertToStr(m_nDisplayedScore));
}

void TabbixLayer::MoveScore(std::deque<_tagStarPos>& positions, std::deque<int>& scores) {
    if (scores.empty())
        return;
    // Positions are consumed from a copy, so the caller's queue keeps its tiles. Scores and tiles
    // pair up in order: three scores with two tiles queue two flights.
    std::deque<_tagStarPos> left = positions;
    for (int score : scores) {
        if (left.empty())
            break;  // more scores than tiles: the rest do not fly
        const _tagStarPos& at = left.front();
        m_deqScoreMove.push_back({at.row, at.col, score});
        left.pop_front();
    }
    _StartMoveScoreSchedule();
    schedule(
        kRefreshScoreTimer, [this](float t) { RefreshScore(t); }, kRefreshScoreInterval);
}

void TabbixLayer::_StartMoveScoreSchedule() {
    schedule(
        kMoveScoreTimer, [this](float t) { _MoveScore(t); }, kMoveScoreInterval);
}

void TabbixLayer::_MoveScore(float dt) {
    (void)dt;
    // Each tick launches one flight, so the queue is found empty one tick after the last launch.
    // That tick ends the timer and, if the pass state reports itself finished, starts the award
    // animation; otherwise nothing follows from here.
    if (m_deqScoreMove.empty()) {
        unschedule(kMoveScoreTimer);
        GamePassLevelState* pass = m_pBoard ? m_pBoard->getPassState() : nullptr;
        if (pass && pass->IsFinished())
            MoveScoreAnimationWhenPassGameLv();
        return;
    }
    ShowFlyingScore(m_deqScoreMove.front());
    m_deqScoreMove.pop_front();
}

void TabbixLayer::ShowFlyingScore(const _tagScoreMoveInfo& info) {
    engine::LabelTTF* label = engine::LabelTTF::create("", "DPCarved", 24.f);
    if (!label)
        return;
    label->setString("");
    label->setPosition(info.col * kCellSize + kCellSize / 2, info.row * kCellSize + kCellSize / 2);
    if (auto* digits = engine::LabelBMFont::create(ConvertToStr(info.score), "fonts/tabbix_w.fnt"))
        label->addChild(digits, 1);
    addChild(label);
    // Whatever cell it starts from, the score ends on the score display.
    const float k = FlightScale();
    // The start cell cancels out, since the label begins at its centre. With a factor of 2, every
    // flight ends at x = 290 plus one and a half cells and y = 874 plus one cell.
    const engine::Vec2 flight(k * 145.f - info.col * kCellSize + kCellSize,
                              k * 437.f - info.row * kCellSize + kCellSize / 2);
    // The move takes 0.5 s and the fade 1 s, both starting together, so the label has landed
    // before RemoveSelf takes it off the layer.
    label->runAction(engine::Spawn::create(
        {engine::MoveBy::create(0.5f, flight),
         engine::Sequence::create({engine::FadeOut::create(1.f), engine::RemoveSelf::create()})}));
}

void TabbixLayer::MoveScoreAnimationWhenPassGameLv() {
    schedule(
        kRefreshScoreTimer, [this](float t) { RefreshScore(t); }, kRefreshScoreInterval);
    auto* label =
        engine::LabelBMFont::create(ConvertToStr(m_nAwardScore), "fonts/lunkomissionfont.fnt");
    if (!label) {
        MoveScoreAnimationWhenPassGameLvCallback(nullptr);
        return;
    }
    label->setPosition(360.f, 540.f);
    label->setVisible(m_nAwardScore > 0);
    addChild(label, 100);
    // Without an award there is nothing to animate, but the callback must still run because it
    // starts the wait that leads to the pass state's exit. The hidden label is removed there.
    if (m_nAwardScore <= 0) {
        MoveScoreAnimationWhenPassGameLvCallback(label);
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const float height = director.getVisibleSize().height;
    const float originY = director.getVisibleOrigin().y;
    const engine::Vec2 toScore(60.f, FlightScale() * 437.f + 36.f - originY - height / 3.f - 70.f);
    // The steps add up to 2.9 s: 0.2 growing to double size, 1 blinking, 0.2 holding that size,
    // 0.5 moving while halving back to normal, and 1 fading. The callback comes last, so the
    // dialog wait starts only after the award has faded.
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 2.f), engine::Blink::create(1.f, 5),
         engine::ScaleTo::create(0.2f, 2.f),
         engine::Spawn::create(
             {engine::MoveBy::create(0.5f, toScore), engine::ScaleBy::create(0.5f, 0.5f)}),
         engine::FadeOut::create(1.f), engine::CallFuncN::create([this](engine::Node* node) {
             MoveScoreAnimationWhenPassGameLvCallback(node);
         })}));
}

void TabbixLayer::MoveScoreAnimationWhenPassGameLvCallback(engine::Node* node) {
    // The node is null when no label could be created, and only a direct child of this layer is
    // removed.
    if (node && node->getParent() == this)
        removeChild(node);
    StartWaitPassLv();
}

void TabbixLayer::StartWaitPassLv() {
    schedule(
        kWaitPassTimer, [this](float t) { StartWaitPassLvCallback(t); }, kLevelEndWait);
}

void TabbixLayer::StartWaitPassLvCallback(float dt) {
    (void)dt;
    // Unscheduling on the first tick turns the repeating timer into a single wait.
    unschedule(kWaitPassTimer);
    // The state's exit shows the level-passed dialog; the state itself stays current.
    if (GamePassLevelState* pass = m_pBoard ? m_pBoard->getPassState() : nullptr)
        pass->exit();
}

void TabbixLayer::StartWaitFailedPassLv() {
    schedule(
        kWaitFailedTimer, [this](float t) { StartWaitFailedPassLvCallback(t); }, kLevelEndWait);
}

void TabbixLayer::StartWaitFailedPassLvCallback(float dt) {
    (void)dt;
    unschedule(kWaitFailedTimer);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // The dialog is only looked up here, not created. Controls are switched off only if it is
    // found, while the board returns to its running state either way.
    if (auto* fail = scene ? scene->getChildByTagAs<GameFailLayer>(kTagGameFail) : nullptr) {
        fail->ShowFail();
        SwitchControl(false);
    }
    if (m_pBoard)
        m_pBoard->changeState(std::make_unique<GameRunningState>(m_pBoard));
}
