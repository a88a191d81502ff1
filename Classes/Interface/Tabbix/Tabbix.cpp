// SPDX-License-Identifier: MIT
// The board's life, its frame step and the hand-over between play states.

#include "Interface/Tabbix/Tabbix.h"

#include <cmath>

#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "SceneRoot.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kSamePoint = 1.1920929e-7f;
constexpr int kBoardSpeed = 1500;

}  // namespace

Tabbix::Tabbix(TabbixLayer* layer) : m_pLayer(layer) {}

// The tiles are children of the screen, so removeAllChildren on the board would not reach them;
// they are taken off one by one first. The state is then destroyed without its exit being called.
Tabbix::~Tabbix() {
    for (auto& row : m_pStars) {
        for (Star*& star : row) {
            if (star)
                RemoveFromScreen(star);
            star = nullptr;
        }
    }
    m_pState.reset();
    removeAllChildren();
}

// The parent check leaves alone a node that is already detached or belongs to another parent.
void Tabbix::RemoveFromScreen(engine::Node* node) {
    if (node && m_pLayer && node->getParent() == m_pLayer)
        m_pLayer->removeChild(node);
}

void Tabbix::onEnterBoard() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (auto* root = scene->getChildByTagAs<SceneRoot>(kTagTimerLayer))
        m_pFrameCache = root->GetFrameCache();
}

// The old state's exit runs while it is still installed, and enter runs when m_pState already
// points to the new one. A null `next` means stay, which lets onUpdate pass on the result of
// execute unchecked.
void Tabbix::changeState(std::unique_ptr<TabbixState> next) {
    if (!next || !m_pState)
        return;
    m_pState->exit();
    m_pState = std::move(next);
    m_pState->enter();
}

void Tabbix::setInitialState(std::unique_ptr<TabbixState> state) {
    m_pState = std::move(state);
}

bool Tabbix::cancelTool(BoardTool tool) {
    std::unique_ptr<TabbixState> next = m_pState ? m_pState->onCancel(tool) : nullptr;
    if (!next)
        return false;
    changeState(std::move(next));
    return true;
}

int Tabbix::getStatus() const {
    return m_pState ? m_pState->GetStatus() : -1;
}

// A dynamic_cast of a null pointer gives null, so a board without a state needs no test of its
// own.
GamePassLevelState* Tabbix::getPassState() const {
    return dynamic_cast<GamePassLevelState*>(m_pState.get());
}

// Looks at the top right tile only (row 9, column 9) and is false when that cell is empty. The
// frame step relies on IsEntryComplete instead, which covers the whole grid.
bool Tabbix::isInitFinish() const {
    const Star* star = m_pStars[kRows - 1][kCols - 1];
    if (!star)
        return false;
    const engine::Vec2 pos = star->getPosition();
    const engine::Vec2 dest = star->getDestPos();
    return std::fabs(pos.x - dest.x) < kSamePoint && std::fabs(pos.y - dest.y) < kSamePoint;
}

Star* Tabbix::getStar(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols)
        return nullptr;
    return m_pStars[row][col];
}

// m_nDealPlaced counts attempts, so a tile that could not be made leaves an empty cell without
// holding up the entry. Empty cells are skipped for the same reason.
bool Tabbix::IsEntryComplete() const {
    if (m_nDealPlaced < kRows * kCols)
        return false;
    for (const auto& row : m_pStars) {
        for (const Star* star : row) {
            if (!star)
                continue;
            const engine::Vec2 pos = star->getPosition();
            const engine::Vec2 dest = star->getDestPos();
            if (pos.x != dest.x || pos.y != dest.y)
                return false;
        }
    }
    return true;
}

// Each flag tested first stands for work onUpdate still has to do. The tiles are asked last, since
// a tile can be out of its cell although nothing moved in the last frame.
bool Tabbix::IsSettled() const {
    if (m_bInitRunning || !m_bReady || !m_bAllStill || m_bResetEffect || m_bEndTestAfterResume ||
        !InPlainPlay())
        return false;
    for (const auto& row : m_pStars) {
        for (const Star* star : row) {
            if (star && !star->IsSettled())
                return false;
        }
    }
    return true;
}

// The order matters: the end of the entry switches tile motion on, motion decides whether the
// board is still, stillness makes it ready, and the state executes last, on the flags of this same
// frame.
void Tabbix::onUpdate(float dt) {
    TabbixDataMgr* record = getTabbixDataMgr();
    engine::Audio& audio = engine::Audio::instance();

    if (m_bInitRunning && IsEntryComplete()) {
        m_bInitRunning = false;
        // m_bStarUpdate starts out false, so that during the deal the tiles' actions alone move
        // them and the motion step does not pull them along as well.
        m_bStarUpdate = true;
        audio.stopBackgroundMusic(true);
        audio.playBackgroundMusic("sounds/battle.mp3", true);
        // With the music setting off the track is started all the same, at volume 0.
        audio.setBackgroundMusicVolume(record->getBackgroundMusic() == 1 ? 1.f : 0.f);
        audio.playEffect("sounds/e_readygo.ogg");
    }

    // Stays true when the tiles are not updated at all, so the branch for a still board also runs
    // during the entry; m_bInitRunning is what holds readiness back there.
    bool still = true;
    if (m_bStarUpdate) {
        for (auto& row : m_pStars) {
            for (Star* star : row) {
                if (!star)
                    continue;
                star->onUpdate(dt);
                if (star->m_bAtRest)
                    continue;
                m_bAllStill = false;
                still = false;
                // The first tile that moves after a shuffle ends the shuffle.
                EndShuffleIfUnderWay();
            }
        }
    }

    if (still) {
        m_bAllStill = true;
        m_bResetEffect = false;
        // A shuffle that left every tile in its own cell moves nothing; end it here so
        // the board does not stay in a state that refuses taps and tools.
        EndShuffleIfUnderWay();
        if (!m_bReady) {
            // Runs once, as m_bReady is then set. The entry ends only with the tiles exactly at
            // their destinations, so they report rest at once and a dealt board becomes ready in
            // that same frame.
            if (!m_bInitRunning) {
                m_bReady = true;
                m_bStarUpdate = true;
                if (m_pLayer) {
                    m_pLayer->SwitchControl(true);
                    m_pLayer->SwitchPauseBtn(true);
                }
                TabbixDataMgr::WriteGroup group(record);
                record->setSuccessLv(0);
                record->setSuccessScore(0);
            }
            m_nSpeed = kBoardSpeed;
        }
    }

    if (m_bEndTestAfterResume) {
        // Cleared before the test, so the check is made in one frame only, whatever its result.
        m_bEndTestAfterResume = false;
        if (InPlainPlay() && getLeftStarNum() == 0)
            LevelEndHandle();
    }

    if (m_pState)
        changeState(m_pState->execute(dt));
}

// May be called for several moving tiles in one frame; a null answer from onShuffleMoved makes a
// call do nothing. The level-end test comes after the change of state, so LevelEndHandle starts
// from the state that follows the shuffle.
void Tabbix::EndShuffleIfUnderWay() {
    if (!m_pState)
        return;
    std::unique_ptr<TabbixState> next = m_pState->onShuffleMoved();
    if (!next)
        return;
    changeState(std::move(next));
    if (isLevelEnd())
        LevelEndHandle();
}
