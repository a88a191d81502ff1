// SPDX-License-Identifier: MIT
#include "Interface/WinAndLost/GameFailLayer.h"

#include <limits>

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"
#include "GameScreen.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "ScreenRegistry.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Runs the level-failed dialog around a one-second countdown. ShowFail or ShowFailNow starts the
// timer; a countdown that reaches zero, or a tap on a button, then leads to a replay through
// MoveOut, to giving up through _MoveOut, or to the menu through MoveOutToCenterLayer. When coins
// run short, the coin offer opens on top and control comes back through OnCoinOfferClosed.
// m_bOfferShown and m_bOfferTaken carry the outcome of that offer into the next decision.
const char* const kCountdownTimer = "StartMoveTimerCalback";
constexpr float kDropSeconds = 1.5f;
constexpr float kLeaveSeconds = 0.3f;
constexpr float kBlinkSeconds = 2.f;
constexpr int kCoinOfferZFromCountdown = 6;
constexpr int kCoinOfferZFromRetry = 10;

float VisibleHeight() {
    return engine::Director::instance().getVisibleSize().height;
}

engine::Scene* RunningScene() {
    return engine::Director::instance().getRunningScene();
}

// Looked up by tag on each call, because a replay replaces the game screen and a kept pointer
// would go stale. Null without a running scene, so callers check the result.
GameScreen* RunningGameScreen() {
    engine::Scene* scene = RunningScene();
    return scene ? scene->getChildByTagAs<GameScreen>(kTagTabbixLayer) : nullptr;
}

void HideAwardOverlay() {
    if (GameScreen* screen = RunningGameScreen())
        screen->HideAwardOverlay();
}

}  // namespace

GameFailLayer* GameFailLayer::create() {
    return InitAutoreleased(new GameFailLayer());
}

bool GameFailLayer::init() {
    if (!TabbixBaseLayer::init())
        return false;
    m_nCountdown = kCountdownStart;
    m_bOfferShown = false;
    m_bOfferTaken = false;
    m_bDismissed = true;
    return true;
}

void GameFailLayer::onEnter() {
    TabbixBaseLayer::onEnter();
    m_stillBackdrop.attach(this);
    m_stillBackdrop.hold();
    scheduleUpdate();
    if (m_pBmfCount)
        m_pBmfCount->setString(ConvertToStr(kCountdownStart));
}

const LayoutTable* GameFailLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {
            {"btn_retry", &GameFailLayer::m_pBtnRetry, kTouchFirst | kSwitched},
            {"btn_close", &GameFailLayer::m_pBtnClose, kTouchFirst | kSwitched},
            {"sp_effectright", &GameFailLayer::m_pSpEffectRight},
            {"sp_effectleft", &GameFailLayer::m_pSpEffectLeft},
            {"bmf_mission", &GameFailLayer::m_pBmfMission},
            {"bmf_count", &GameFailLayer::m_pBmfCount},
        },
        {
            {"on_retry", &GameFailLayer::OnRetry},
            {"on_close", &GameFailLayer::OnClose},
        }};
    return &table;
}

void GameFailLayer::SetMission(int level) {
    if (m_pBmfMission)
        m_pBmfMission->setString(LevelLineText(level));
}

// A held backdrop leaves update nothing to correct, so infinity asks for no frame; while the
// dialog slides, 0.0 asks for one at once.
double GameFailLayer::secondsUntilUpdateWanted() const {
    return m_stillBackdrop.isHeld() ? std::numeric_limits<double>::infinity() : 0.0;
}

void GameFailLayer::update(float dt) {
    (void)dt;
    m_stillBackdrop.hold();
}

void GameFailLayer::ShowFail() {
    const float height = VisibleHeight();
    setPosition(0.f, height);
    setVisible(true);
    SetMission(getTabbixDataMgr()->getLevel());
    PlaySound("sounds/task_fail.mp3");
    // The move is relative: from y = height down by height ends at y = 0, after the elastic ease
    // has swung past it. The second sound waits for this move to end.
    auto* drop = engine::EaseElasticOut::create(
        engine::MoveBy::create(kDropSeconds, engine::Vec2(0.f, -height)), 0.5f);
    runAction(engine::Sequence::create(
        {drop, engine::CallFunc::create([this] { MoveToSceneCallback(); })}));
    ShowBlink(13);
    // The countdown does not wait for the drop: the first tick comes after 1.0 s, while the 1.5 s
    // drop is still running.
    StartMoveTimer();
}

// Unlike ShowFail, there is no drop, blink or sound here, and the level comes from the caller
// instead of the record.
void GameFailLayer::ShowFailNow(int level) {
    m_bDismissed = false;
    setPosition(0.f, 0.f);
    setVisible(true);
    StartMoveTimer();
    SetMission(level);
}

void GameFailLayer::ShowBlink(int n) {
    for (engine::Sprite* effect : {m_pSpEffectRight, m_pSpEffectLeft})
        if (effect)
            effect->runAction(engine::Blink::create(kBlinkSeconds, n));
}

void GameFailLayer::MoveToSceneCallback() {
    PlaySound("sounds/e_fail_people.mp3");
}

void GameFailLayer::StartMoveTimer() {
    schedule(
        kCountdownTimer, [this](float dt) { StartMoveTimerCalback(dt); }, 1.f);
}

void GameFailLayer::StopMoveTimer() {
    unschedule(kCountdownTimer);
}

bool GameFailLayer::IsMoveTimerRunning() const {
    return isScheduled(kCountdownTimer);
}

void GameFailLayer::ShowCountdown() {
    if (m_pBmfCount)
        m_pBmfCount->setString(ConvertToStr(m_nCountdown));
}

void GameFailLayer::RestartCountdown() {
    m_nCountdown = kCountdownStart;
    ShowCountdown();
    SwitchControl(true);
    StartMoveTimer();
}

void GameFailLayer::StartMoveTimerCalback(float dt) {
    (void)dt;
    // The label already shows 7 when the timer starts, so the ticks show 6, 5 and so on, and the
    // seventh tick shows 0 and goes on to the decision below.
    --m_nCountdown;
    ShowCountdown();
    if (m_nCountdown > 0)
        return;
    StopMoveTimer();
    TabbixDataMgr* record = getTabbixDataMgr();
    if (record->getCurMoney() >= kContinueCoins) {
        // Running out of time with enough coins counts as choosing to continue: 12 coins become 2
        // and the level is replayed.
        record->setCurMoney(record->getCurMoney() - kContinueCoins);
        MoveOut(this);
        // MoveOut has just replaced the game screen, so the screen is looked up again here to show
        // the new balance on the current one.
        if (GameScreen* screen = RunningGameScreen())
            screen->ShowCoin(record->getCurMoney());
        return;
    }
    // Reset before either branch, so that a countdown started again after the coin offer has its
    // full 7 ticks.
    m_nCountdown = kCountdownStart;
    if (m_bOfferShown) {
        // Short of coins a second time: whatever was taken meanwhile, the level is over.
        m_bOfferTaken = false;
        // With m_bOfferTaken cleared above, _MoveOut takes its give-up branch at the end of this
        // slide instead of restarting the countdown.
        SwitchControl(false);
        runAction(engine::Sequence::create(
            {engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0.f, 1.3f * VisibleHeight())),
             engine::CallFuncN::create([this](engine::Node* node) { _MoveOut(node); })}));
        return;
    }
    OpenCoinOffer(kCoinOfferZFromCountdown);
}

void GameFailLayer::OpenCoinOffer(int zOrder) {
    if (!RunningScene())
        return;
    auto* offer = OpenLayer<CoinShowLayer>("CoinShowLayer", "CoinShowLayer", zOrder, kTagCoinShow);
    if (!offer)
        return;  // nothing to wait for: the buttons stay on
    // The opener is how the offer reports back: OnCoinOfferTaken sets the flag, and
    // OnCoinOfferClosed then acts on it.
    offer->SetOpener(this);
    offer->SetMode(CoinShowLayer::kModeFromFail);
    SwitchControl(false);
    m_bOfferShown = true;
}

void GameFailLayer::FailedRecord() {
    TabbixDataMgr* record = getTabbixDataMgr();
    // The group ties the board, fail level and fail score into one write, so they describe the
    // same failure.
    TabbixDataMgr::WriteGroup group(record);
    record->saveCurStarsToFile("");
    record->setFailLv(record->getLevel());
    record->setFailScore(record->getCurScore());
}

void GameFailLayer::Clear() {
    m_bOfferShown = false;
    m_bOfferTaken = false;
    m_nCountdown = kCountdownStart;
}

void GameFailLayer::MoveOut(engine::Node* node) {
    (void)node;
    if (GameScreen* screen = RunningGameScreen())
        screen->ReplayLevelAfterFail();
    // This dialog belongs to the screen just replaced; it goes when that screen does.
    setPosition(0.f, VisibleHeight());
    setVisible(false);
}

void GameFailLayer::_MoveOut(engine::Node* node) {
    (void)node;
    // A taken offer buys another round: 7 more ticks with the buttons on, after which the coins
    // are checked again.
    if (m_bOfferTaken) {
        RestartCountdown();
        return;
    }
    m_nCountdown = kCountdownStart;
    TabbixDataMgr* record = getTabbixDataMgr();
    {
        TabbixDataMgr::WriteGroup group(record);
        // FailedRecord copies the current level and score, so it has to run before they are reset
        // to 1 and 0 below. Without a game screen no failure is stored.
        if (RunningGameScreen())
            FailedRecord();
        record->saveCurStarsToFile("");
        record->setLevel(1);
        record->setCurScore(0);
        record->clearCurStars();
    }
    Clear();
    LeaveUpwards(&GameFailLayer::MoveOutToCenterLayer);
    m_bDismissed = true;
}

void GameFailLayer::LeaveUpwards(void (GameFailLayer::*then)(engine::Node*)) {
    StopMoveTimer();
    // A tap during the move would spend another life, or one on a level being left.
    SwitchControl(false);
    // The slide is relative, so it starts from a known place even if the drop was still under way.
    // With a visible height of 1000 it ends at y = 1300, clear of the top edge.
    setPosition(0.f, 0.f);
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0.f, 1.3f * VisibleHeight())),
         engine::CallFuncN::create([this, then](engine::Node* node) { (this->*then)(node); })}));
}

// Last step of LeaveUpwards, both for OnClose and for giving up. Without a running scene nothing
// is removed or opened.
void GameFailLayer::MoveOutToCenterLayer(engine::Node* node) {
    (void)node;
    if (engine::Scene* scene = RunningScene()) {
        scene->removeChildByTag(kTagTabbixLayer);
        removeFromParent();
        OpenScreen("CenterLayer", "CenterLayer", 0, kTagCenterLayer);
    }
    getTabbixDataMgr()->saveCurStarsToFile("");
    m_bDismissed = true;
}

void GameFailLayer::OnRetry(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlaySound("sounds/e_click.mp3");
    StopMoveTimer();
    HideAwardOverlay();
    if (!RunningScene())
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    // A life item is used before coins, and coins before the offer is opened. The price is taken
    // at once, while the life item path replays the level only after the slide has ended.
    if (record->getLifeItemCount() >= 1) {
        record->setLifeItemCount(record->getLifeItemCount() - 1);
        LeaveUpwards(&GameFailLayer::MoveOut);
    } else if (record->getCurMoney() >= kContinueCoins) {
        record->setCurMoney(record->getCurMoney() - kContinueCoins);
        MoveOut(this);
    } else {
        OpenCoinOffer(kCoinOfferZFromRetry);
    }
}

void GameFailLayer::OnClose(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlaySound("sounds/e_clickpop.mp3");
    HideAwardOverlay();
    if (!RunningScene())
        return;
    // Leaving for the menu: a countdown running out during the move would spend coins on a
    // level nobody plays.
    LeaveUpwards(&GameFailLayer::MoveOutToCenterLayer);
}

// If the offer was not taken, LeaveUpwards stops the timer started here; if it was,
// RestartCountdown sets the count back to 7 and schedules the timer under the same name.
void GameFailLayer::OnCoinOfferClosed() {
    StartMoveTimer();
    _MoveOut(this);
}
