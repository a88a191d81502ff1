// SPDX-License-Identifier: MIT
// Taps, group selection, elimination, the pop beat and the reduction of the grid
// (gravity, column closing, the level-end test).

#include "Common/GameConstants.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// A falling tile first rises this far above its old cell, then drops.
constexpr float kHopHeight = 160.f;

// The pop sound grows with the tile's place in the queue.
const char* PopSound(int k) {
    // The index starts at 0, so the first two tiles of a queue share a sound. Later bands widen: 5
    // and 6 share one, 9 to 12 share one, and everything from 13 on takes the last.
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

}  // namespace

bool Tabbix::CheckCanClick() const {
    // Each flag covers another phase. m_bEliminating holds from the scoring of a group to its last
    // pop, and m_bAllStill, cleared right after that, keeps taps out while the tiles settle.
    return !m_bInitRunning && m_bReady && m_bStarUpdate && !m_bEliminating && m_bAllStill &&
           !m_bHammerEffect && !m_bChangeColorEffect;
}

void Tabbix::onClick(engine::Vec2 p) {
    if (!CheckCanClick())
        return;
    // The state decides what a tap means, so a tool can take it over. Without a state the tap is a
    // plain selection.
    if (m_pState)
        m_pState->onTap(p);
    else
        SelectAt(p);
}

Star* Tabbix::TileAt(engine::Vec2 p, int& row, int& col) const {
    // Null stands both for a point outside the cells and for an empty cell, so callers need a
    // single test.
    return CellAt(p, row, col) ? m_pStars[row][col] : nullptr;
}

void Tabbix::SelectAt(engine::Vec2 p) {
    int row = 0, col = 0;
    Star* star = TileAt(p, row, col);
    if (!star || !star->m_bClickable)
        return;
    // The selection is rebuilt before the highlight test. onSelect leaves a lone tile unlit, so
    // only a group of two or more goes on to be eliminated.
    onSelect(SelectStar{row, col, star});
    if (star->isHighLight())
        EliminateStar(row, col);
}

void Tabbix::HammerAt(engine::Vec2 p) {
    int row = 0, col = 0;
    Star* star = TileAt(p, row, col);
    if (!star || !star->m_bClickable)
        return;
    HammerStrike(row, col);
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
    // The stored pointer is compared with the cell's present tile before it is used, so a tile
    // that has since been removed or replaced is not touched.
    for (const SelectStar& member : m_listSelect)
        if (getStar(member.row, member.col) == member.star)
            member.star->setHighLight(false);
    m_listSelect.clear();
    if (!tapped.star)
        return;

    std::vector<board::Cell> group;
    m_grid.groupInSweepOrder(tapped.row, tapped.col, group);
    for (const board::Cell& cell : group) {
        // Used without a null test: the grid names only cells of the group, and PutStar keeps
        // m_pStars in step with the grid. The order of the group also becomes the order of the
        // pops.
        Star* star = m_pStars[cell.row][cell.col];
        star->setHighLight(true);
        m_listSelect.push_back(SelectStar{cell.row, cell.col, star});
        star->setDestPos(CellCenter(cell.row, cell.col));
        star->setSourPos(CellCenter(cell.row, cell.col));
        star->setReturn(true);
    }

    const int n = int(m_listSelect.size());
    engine::Audio& audio = engine::Audio::instance();
    // A single tile is no group. Its highlight and its list entry are undone, so nothing is left
    // for EliminateStar to score.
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
    // The index is the queue's length before the entry joins, so an empty queue gives 0, 1, 2 and
    // so on. PopSound uses it later.
    for (const SelectStar& member : m_listSelect)
        m_deqListRec.push_back(_tagStarPos{member.row, member.col, int(m_deqListRec.size())});
    // Taps stay refused from here until the frame after the reduction; otherwise a tap
    // before the first pop would select and score the same group again.
    m_bEliminating = true;

    TabbixDataMgr* record = getTabbixDataMgr();
    const int n = int(m_listSelect.size());
    // The whole group is scored here at once, while the tiles leave one by one in _ShowSparkPlist.
    // Scoring at the pops as well would count it twice.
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
    // A copy, because the entry's index is still needed for the sound and the queue drops its
    // front below.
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
        PutStar(entry.row, entry.col, nullptr);
    }
    if (m_pLayer)
        m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 0);
    engine::Audio::instance().playEffect(PopSound(entry._nIndex));
    m_deqListRec.pop_front();

    // The last pop finishes the move. Praise needs the group's size, so it comes before onReduce,
    // which empties m_listSelect.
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
        // After a popped group these cells are already empty and the loop finds nothing. After a
        // hammer strike the tiles are still in place, and this is where they go.
        if (Star* star = getStar(member.row, member.col)) {
            RemoveFromScreen(star);
            PutStar(member.row, member.col, nullptr);
        }
    }
    m_pLayer->onGuiEvent(GUI_EVENT_SELECT_INFO, 0, 0);
    m_listSelect.clear();
    if (kind == 1)
        ChargeHammer();

    ApplyCollapse();

    m_listSelect.clear();
    // Tested only after the collapse, since falling tiles and closing columns can form new groups
    // or split old ones.
    if (isLevelEnd())
        LevelEndHandle();
}

void Tabbix::PutStar(int row, int col, Star* star) {
    if (!board::Grid::inside(row, col))
        return;
    m_pStars[row][col] = star;
    // Colour 0 marks an empty cell. Tiles and grid change together here; writing only one of them
    // would make group search and tile count disagree with the screen.
    m_grid.setColor(row, col, star ? star->getColor() : 0);
}

void Tabbix::ApplyCollapse() {
    std::vector<board::TileMove> moves;
    // The grid collapses first and reports its moves, and the loops below bring m_pStars in line
    // with it. PutStar is not used for this, as the grid already has its final colours.
    m_grid.collapse(&moves);
    // Every tile leaves its cell before any arrives: a cell may be both.
    std::vector<Star*> moving;
    moving.reserve(moves.size());
    for (const board::TileMove& move : moves) {
        moving.push_back(m_pStars[move.from.row][move.from.col]);
        m_pStars[move.from.row][move.from.col] = nullptr;
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        const board::Cell from = moves[i].from;
        const board::Cell to = moves[i].to;
        Star* star = moving[i];
        m_pStars[to.row][to.col] = star;
        if (!star)
            continue;
        star->m_nRow = to.row;
        star->m_nCol = to.col;
        if (to.row != from.row) {
            // It fell: it rises above its old cell, then drops to the new one, and cannot
            // be tapped on its way.
            star->setDestPos(CellCenter(from.row, from.col) + engine::Vec2(0.f, kHopHeight));
            star->setSourPos(CellCenter(to.row, from.col));
            star->setReturn(true);
            star->m_bClickable = false;
        }
        // Runs after the fall case and overrides its destination. A tile going from row 4, column
        // 3 to row 1, column 2 first gets a hop above its old cell, then the centre of row 1,
        // column 2 with the return turned off. It stays unclickable, because only the fall case
        // touches that flag.
        if (to.col != from.col) {
            // A column closed: it goes straight to its final cell, a faller included.
            star->setDestPos(CellCenter(to.row, to.col));
            star->setReturn(false);
        }
    }
}

bool Tabbix::isNeedHoriAdjust() const {
    return m_grid.needsColumnClose();
}

int Tabbix::getCheckEndCol() const {
    return m_grid.lastColumn();
}

bool Tabbix::isLevelEnd() const {
    return m_grid.isLevelEnd();
}

int Tabbix::getLeftStarNum() const {
    return m_grid.tilesLeft();
}

void Tabbix::setCurScore(int score) {
    if (m_pLayer)
        getTabbixDataMgr()->setCurScore(score);
}
