// SPDX-License-Identifier: MIT
// Praise, the target-reached notice, the level end with its bonus and best scores, the
// clearing of the leftover tiles, and the moves to the next level or a retry.

#include "Common/GameConstants.h"
#include "Interface/Tabbix/AwardScoreLayer.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// Ends a level and shows what it earned. Praise keeps the praise level of a reduction on the
// board, and PrePraiseCallback reads it back to show a picture before the target check.
// LevelEndHandle adds the bonus for the leftover tiles, stores the best scores and installs a
// passed or failed state. That state then calls PassCountdownStep or FailClearStep until the board
// is empty. Score and level live in the shared data manager, so each step relies on the earlier
// ones having written them.
struct PraiseLook {
    const char* image;
    const char* sound;
};

// Praise levels 1..4.
constexpr PraiseLook kPraise[] = {
    {"image/combo_good.png", "sounds/e_hao.mp3"},
    {"image/combo_awesome.png", "sounds/e_haobang.mp3"},
    {"image/combo_cool.png", "sounds/e_cool.mp3"},
    {"image/combo_fantastic.png", "sounds/e_shuai.mp3"},
};

TabbixDataMgr* Record() {
    return getTabbixDataMgr();
}

// Equality counts as reached. The level is read from the record at the moment of the call, so the
// answer belongs to the old level only as long as setLevel has not run.
bool TargetReached() {
    TabbixDataMgr* record = Record();
    return record->getCurScore() >= record->getTargetScoreByLevel(record->getLevel());
}

// Builds a new game screen under tag 17 and starts its level.
void OpenGameScreen(int zOrder) {
    auto* screen = OpenLayer<TabbixLayer>("TabbixLayer", "TabbixLayer", zOrder, kTagTabbixLayer);
    if (!screen)
        return;
    screen->StartGame();
    screen->SwitchControl(false);
    screen->refreshHead();
}

}  // namespace

void Tabbix::Praise(int level) {
    // PrePraise takes no argument, so the level is kept here for PrePraiseCallback. A level of 0
    // or less skips the click but still goes to the layer.
    m_nPraiseLv = level;
    if (level > 0)
        engine::Audio::instance().playEffect("sounds/serclick.mp3");
    if (m_pLayer)
        m_pLayer->PrePraise();
}

void Tabbix::PrePraiseCallback() {
    if (!m_pLayer)
        return;
    // The range guards the table index: level 1 reads kPraise[0] and level 4 reads kPraise[3].
    // Other levels show nothing, yet still reach the notification at the end.
    if (m_nPraiseLv >= 1 && m_nPraiseLv <= 4) {
        const PraiseLook& look = kPraise[m_nPraiseLv - 1];
        engine::Audio::instance().playEffect(look.sound);
        if (auto* sprite = engine::Sprite::create(look.image)) {
            const engine::Director& director = engine::Director::instance();
            const engine::Vec2 origin = director.getVisibleOrigin();
            const engine::Size size = director.getVisibleSize();
            sprite->setPosition(origin.x + 0.5f * size.width, origin.y + 0.65f * size.height);
            m_pLayer->addChild(sprite);
            // The callback captures the layer instead of the board, so it needs no board when it
            // runs. The sprite is a child of that same layer.
            TabbixLayer* layer = m_pLayer;
            // The picture shrinks from eight times its size, blinks and fades, about 2.06 s in
            // all, and then the layer's callbackN receives it.
            sprite->runAction(engine::Sequence::create({
                engine::ScaleTo::create(0.01f, 8.f),
                engine::ScaleTo::create(0.05f, 1.f),
                engine::Blink::create(1.f, 3),
                engine::FadeOut::create(1.f),
                engine::CallFuncN::create([layer](engine::Node* node) { layer->callbackN(node); }),
            }));
        }
    }
    m_pLayer->NotifyPassLv();
}

void Tabbix::NotifyPassLv() {
    if (m_bPassNotified || !TargetReached())
        return;
    // Set before the notice starts, so later reductions that also stand above the target do not
    // start it again.
    m_bPassNotified = true;
    PassGameLv();
}

void Tabbix::PassGameLv() {
    engine::Sprite* mark = m_pLayer ? m_pLayer->getClearMark() : nullptr;
    if (!mark)
        return;
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    mark->setVisible(true);
    // Read before the mark is moved to the middle of the screen, because the last action brings it
    // back here. Read afterwards, it would be the middle itself and the mark would stay there.
    const engine::Vec2 home = mark->getPosition();
    mark->setPosition(origin.x + size.width * 5.f / 10.f, origin.y + size.height * 6.f / 10.f);
    mark->runAction(engine::Sequence::create({
        engine::Blink::create(1.f, 3),
        engine::MoveTo::create(0.5f, home),
    }));
}

bool Tabbix::isGameOver() const {
    return !TargetReached();
}

void Tabbix::LevelEndHandle() {
    TabbixDataMgr* record = Record();
    engine::Audio::instance().setBackgroundMusicVolume(0.f);

    // The bonus goes in before the best scores and the target are compared, so it can still save
    // the level: 900 points plus a bonus of 150 pass a target of 1000.
    const int total = record->getCurScore() + record->getScoreByLeftNum(getLeftStarNum());
    record->setCurScore(total);
    {
        // The best total and the level's best are one record of this level's end.
        TabbixDataMgr::WriteGroup group(record);
        // A total that only equals the best is not written again.
        if (total > record->getHistoryScore())
            setHistoryScore(total);
        if (total > record->getHistoryLevelScoreByLevel(record->getLevel()))
            setHistoryLevelScore(total);
    }

    // Pausing ends with the level; the button keeps its look.
    auto pauseOff = [this] {
        if (!m_pLayer)
            return;
        if (m_pLayer->getPauseButton())
            m_pLayer->getPauseButton()->setTouchEnabled(false);
        m_pLayer->setPauseEnabled(false);
    };

    if (isGameOver()) {
        pauseOff();
        auto over = std::make_unique<GameOverState>(this);
        over->enter();
        changeState(std::move(over));
        return;
    }

    for (auto& row : m_pStars)
        for (Star* star : row)
            if (star)
                star->runAction(engine::Blink::create(1.f, 3));
    pauseOff();
    auto pass = std::make_unique<GamePassLevelState>(this);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        if (auto* screen = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer))
            if (auto* overlay = screen->getChildByTagAs<AwardScoreLayer>(kTagAwardScore))
                overlay->setVisible(true);
    }
    // By now the record holds the score with the bonus, which GamePassLevelState::enter stores as
    // the success score. It also counts the leftover tiles, so none may be cleared before it runs.
    changeState(std::move(pass));
}

void Tabbix::setHistoryScore(int score) {
    if (!m_pLayer)
        return;
    Record()->setHistoryScore(score);
    m_pLayer->onGuiEvent(GUI_EVENT_HISTORY_SCORE, score, 0);
}

void Tabbix::setHistoryLevelScore(int score) {
    if (!m_pLayer)
        return;
    Record()->setHistoryLevelScore(Record()->getLevel(), score);
    m_pLayer->onGuiEvent(GUI_EVENT_HISTORY_LEVEL_SCORE, score, 0);
}

void Tabbix::ClearCellWithSpark(int row, int col) {
    // Taken before PutStar empties the cell, since RemoveFromScreen still needs the pointer.
    // PutStar also empties the grid cell, so getLeftStarNum drops at once.
    Star* star = m_pStars[row][col];
    PutStar(row, col, nullptr);
    RemoveFromScreen(star);
    if (!m_pLayer)
        return;
    if (auto* spark = engine::ParticleSystem::create("spark.plist")) {
        spark->setPosition(kCellSize * col, kCellSize * row);
        spark->setAutoRemoveOnFinish(true);
        spark->setDuration(0.8f);
        m_pLayer->addChild(spark, 1000);
    }
}

void Tabbix::clearStarsOneByOne() {
    // Goes from the top row down and from right to left, and stops after the first tile found. On
    // an empty board nothing happens and no sound plays.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = kCols - 1; col >= 0; --col) {
            if (!m_pStars[row][col])
                continue;
            ClearCellWithSpark(row, col);
            engine::Audio::instance().playEffect("sounds/endbreak.mp3");
            return;
        }
    }
}

void Tabbix::clearStars() {
    for (int row = kRows - 1; row >= 0; --row)
        for (int col = kCols - 1; col >= 0; --col)
            if (m_pStars[row][col])
                ClearCellWithSpark(row, col);
}

bool Tabbix::PassCountdownStep(int leftAtEnd) {
    TabbixDataMgr* record = Record();
    clearStarsOneByOne();
    // The difference is the number of tiles cleared so far: with 12 at the end and 9 still there,
    // the value for 3 is shown. Once that value is no longer positive, the remaining tiles go in
    // one step.
    const int shown = record->getScoreByLeftNum(leftAtEnd - getLeftStarNum());
    if (shown > 0)
        engine::Audio::instance().playEffect("sounds/e_over.mp3");
    else
        clearStars();
    if (m_pLayer)
        m_pLayer->onGuiEvent(GUI_EVENT_AWARD_SCORE, shown, 0);
    // False keeps the countdown going; true makes GamePassLevelState mark itself finished and stop
    // stepping.
    if (getLeftStarNum() > 0)
        return false;
    if (m_pLayer && m_pLayer->getScoreMoveQueue().empty())
        m_pLayer->_StartMoveScoreSchedule();
    return true;
}

void Tabbix::FailClearStep(int& steps) {
    clearStarsOneByOne();
    ++steps;
    // The counter belongs to GameOverState, so it lasts between calls. Steps 1 to 9 take one tile
    // each and the tenth takes the rest: of 30 tiles, 21 remain after nine steps and none after
    // the tenth.
    if (steps > 9)
        clearStars();
    else
        engine::Audio::instance().playEffect("sounds/e_over.mp3");
    if (getLeftStarNum() == 0 && m_pLayer)
        m_pLayer->StartWaitFailedPassLv();
}

void Tabbix::gotoNextLevel() {
    TabbixDataMgr* record = Record();
    // The level is raised before the screens are swapped. Nothing may follow the swap here,
    // because it removes the screen this board belongs to.
    record->setLevel(record->getLevel() + 1);
    TabbixGotoNextLevel(this);
}

void TabbixGotoNextLevel(Tabbix* board) {
    (void)board;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // Removing the old screen ends it and its board (freed at the end of the frame).
    if (auto* old = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer))
        scene->removeChild(old);
    OpenGameScreen(2);
}

void Tabbix::gotoCurLevel() {
    TabbixDataMgr* record = Record();
    // A retry drops the points of the failed attempt, its bonus included, and returns to the level
    // GameOverState::enter recorded. Both are put back before StartGame runs.
    record->setCurScore(record->getLastScore());
    record->setLevel(record->getFailLv());
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (m_pLayer && m_pLayer->getParent() == scene)
        scene->removeChild(m_pLayer);
    // Looked up only after this board's own screen has been taken out, so a hit is another game
    // screen still in the scene, and it is restarted instead of opening a second one.
    if (auto* screen = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer)) {
        screen->StartGame();
        screen->SwitchControl(false);
        screen->refreshHead();
        return;
    }
    OpenGameScreen(5);
}
