// Taps, group selection, elimination, the pop beat and the reduction of the grid
// (gravity, column closing, the level-end test).

#include <set>

#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr float kCellSize = 72.f;
// A falling tile first rises this far above its old cell, then drops.
constexpr float kHopHeight = 160.f;

// The pop sound grows with the tile's place in the queue.
const char* PopSound(int k) {
    if (k <= 1)
        return "sounds/audio/Eliminate2.mp3";
    if (k == 2)
        return "sounds/audio/Eliminate3.mp3";
    if (k == 3)
        return "sounds/audio/Eliminate4.mp3";
    if (k == 4)
        return "sounds/audio/Eliminate5.mp3";
    if (k <= 6)
        return "sounds/audio/Eliminate7.mp3";
    if (k <= 8)
        return "sounds/audio/Eliminate9.mp3";
    if (k <= 12)
        return "sounds/audio/Eliminate11.mp3";
    return "sounds/audio/Eliminate13.mp3";
}

int CellKey(int row, int col) {
    return row * 100 + col;
}

}  // namespace

bool Tabbix::CheckCanClick() const {
    return !m_bInitRunning && m_bReady && m_bStarUpdate && !m_bEliminating && m_bAllStill &&
           !m_bHammerEffect && !m_bChangeColorEffect;
}

void Tabbix::onClick(engine::Vec2 p) {
    if (!CheckCanClick())
        return;
    const int status = getStatus();
    if (status == kStatusChangeColor) {
        onClick_ChangeColor(p);
        return;
    }
    if (!(p.x >= 0.f) || !(p.y >= 0.f))
        return;
    const int col = int(p.x / kCellSize);
    const int row = int(p.y / kCellSize);
    if (col > 9 || row > 9)
        return;
    Star* star = m_pStars[row][col];
    if (!star || !star->m_bClickable)
        return;
    if (status == kStatusHammer) {
        HammerStrike(row, col);
        return;
    }
    if (status == kStatusReset)
        return;
    onSelect(SelectStar{row, col, star});
    if (star->isHighLight())
        EliminateStar(row, col);
}

void Tabbix::ClearHighLights() {
    for (auto& row : m_pStars)
        for (Star* star : row)
            if (star)
                star->setHighLight(false);
}

void Tabbix::clearSelectStars() {
    m_listSelect.clear();
}

void Tabbix::onSelect(const SelectStar& tapped) {
    for (const SelectStar& member : m_listSelect)
        if (getStar(member.row, member.col) == member.star)
            member.star->setHighLight(false);
    m_listSelect.clear();
    if (!tapped.star)
        return;

    const int color = tapped.star->getColor();
    auto sameAndFree = [&](int row, int col) {
        const Star* star = m_pStars[row][col];
        return star && star->getColor() == color && !star->isHighLight();
    };

    // Sweeps in key order; keys below the cursor found during a sweep wait for the next.
    std::set<int> pending{CellKey(tapped.row, tapped.col)};
    while (!pending.empty()) {
        auto cursor = pending.begin();
        while (cursor != pending.end()) {
            const int row = *cursor / 100;
            const int col = *cursor % 100;
            if (row <= 8 && sameAndFree(row + 1, col))
                pending.insert(CellKey(row + 1, col));
            if (row >= 1 && sameAndFree(row - 1, col))
                pending.insert(CellKey(row - 1, col));
            if (col >= 1 && sameAndFree(row, col - 1))
                pending.insert(CellKey(row, col - 1));
            if (col <= 8 && sameAndFree(row, col + 1))
                pending.insert(CellKey(row, col + 1));
            if (sameAndFree(row, col)) {
                Star* star = m_pStars[row][col];
                star->setHighLight(true);
                m_listSelect.push_back(SelectStar{row, col, star});
                star->setDestPos(CellCenter(row, col));
                star->setSourPos(CellCenter(row, col));
                star->setReturn(true);
            }
            cursor = pending.erase(cursor);
        }
    }

    const int n = int(m_listSelect.size());
    engine::Audio& audio = engine::Audio::instance();
    if (n == 1) {
        m_listSelect.front().star->setHighLight(false);
        m_listSelect.clear();
        if (m_pLayer)
            m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 0);
        audio.playEffect("sounds/e_error.mp3");
        return;
    }
    if (m_pLayer)
        m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, n,
                             unsigned(getTabbixDataMgr()->getScoreByReduceNum(n)));
    audio.playEffect("sounds/e_pitiful.mp3");
}

void Tabbix::EliminateStar(int, int) {
    for (const SelectStar& member : m_listSelect)
        m_deqListRec.push_back(_tagStarPos{member.row, member.col, int(m_deqListRec.size())});
    // Taps stay refused from here until the frame after the reduction; otherwise a tap
    // before the first pop would select and score the same group again.
    m_bEliminating = true;

    TabbixDataMgr* record = getTabbixDataMgr();
    const int n = int(m_listSelect.size());
    setCurScore(record->getCurScore() + record->getScoreByReduceNum(n));
    std::deque<int> increments;
    record->GetScores(n, increments);
    if (m_pLayer)
        m_pLayer->MoveScore(m_deqListRec, increments);
}

void Tabbix::_ShowSparkPlist() {
    if (m_deqListRec.empty())
        return;
    m_bEliminating = true;
    const _tagStarPos entry = m_deqListRec.front();

    if (m_pLayer) {
        if (auto* spark = engine::ParticleSystem::create("spark.plist")) {
            spark->setPosition(CellCenter(entry.row, entry.col));
            spark->setAutoRemoveOnFinish(true);
            spark->setDuration(0.5f);
            m_pLayer->addChild(spark, 1);
        }
    }
    if (Star* star = getStar(entry.row, entry.col)) {
        RemoveFromScreen(star);
        m_pStars[entry.row][entry.col] = nullptr;
    }
    if (m_pLayer)
        m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 0);
    engine::Audio::instance().playEffect(PopSound(entry._nIndex));
    m_deqListRec.pop_front();

    if (m_deqListRec.empty()) {
        const int n = int(m_listSelect.size());
        Praise(getTabbixDataMgr()->getReduceLv(n));
        onReduce(0);
        m_bEliminating = false;
        m_bAllStill = false;
    }
}

void Tabbix::onReduce(int kind) {
    if (!m_pLayer)
        return;
    for (const SelectStar& member : m_listSelect) {
        if (Star* star = getStar(member.row, member.col)) {
            RemoveFromScreen(star);
            m_pStars[member.row][member.col] = nullptr;
        }
    }
    m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 0);
    m_listSelect.clear();
    if (kind == 1)
        ChargeHammer();

    ApplyGravity();
    CloseEmptyColumns();

    m_listSelect.clear();
    if (isLevelEnd())
        LevelEndHandle();
}

void Tabbix::ApplyGravity() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (m_pStars[row][col])
                continue;
            for (int above = row + 1; above < kRows; ++above) {
                Star* star = m_pStars[above][col];
                if (!star)
                    continue;
                m_pStars[row][col] = star;
                m_pStars[above][col] = nullptr;
                star->m_nRow = row;
                star->m_nCol = col;
                star->setDestPos(CellCenter(above, col) + engine::Vec2(0.f, kHopHeight));
                star->setSourPos(CellCenter(row, col));
                star->setReturn(true);
                star->m_bClickable = false;
                break;
            }
        }
    }
}

void Tabbix::CloseEmptyColumns() {
    while (isNeedHoriAdjust()) {
        const int end = getCheckEndCol();
        int first = 0;
        while (first <= end && m_pStars[0][first])
            ++first;
        for (int col = first; col < end; ++col) {
            for (int row = 0; row < kRows; ++row) {
                Star* star = m_pStars[row][col + 1];
                m_pStars[row][col] = star;
                if (!star)
                    continue;
                star->m_nRow = row;
                star->m_nCol = col;
                // A tile that was about to hop now goes straight to its final cell.
                star->setDestPos(CellCenter(row, col));
                star->setReturn(false);
            }
        }
        for (int row = 0; row < kRows; ++row)
            m_pStars[row][end] = nullptr;
    }
}

bool Tabbix::isNeedHoriAdjust() const {
    bool gap = false;
    for (int col = 0; col < kCols; ++col) {
        if (!m_pStars[0][col])
            gap = true;
        else if (gap)
            return true;
    }
    return false;
}

int Tabbix::getCheckEndCol() const {
    for (int col = kCols - 1; col >= 0; --col)
        if (m_pStars[0][col])
            return col;
    return -1;
}

bool Tabbix::isLevelEnd() const {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const Star* star = m_pStars[row][col];
            if (!star)
                continue;
            const Star* above = row < 9 ? m_pStars[row + 1][col] : nullptr;
            const Star* right = col < 9 ? m_pStars[row][col + 1] : nullptr;
            if (above && above->getColor() == star->getColor())
                return false;
            if (right && right->getColor() == star->getColor())
                return false;
        }
    }
    return true;
}

int Tabbix::getLeftStarNum() const {
    int count = 0;
    for (const auto& row : m_pStars)
        for (const Star* star : row)
            if (star)
                ++count;
    return count;
}

void Tabbix::setCurScore(int score) {
    if (m_pLayer)
        getTabbixDataMgr()->setCurScore(score);
}
