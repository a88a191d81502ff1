// SPDX-License-Identifier: MIT
// The deal: a weighted pick of one of nine entry patterns, each filling the 100 cells with
// tiles of random colour and bringing them onto the screen. The patterns are one table: what
// a pattern sets up, the board step each tick of its screen timer runs, and the interval.
// Every step-by-step pattern goes through the same timer path; a step says when its
// pattern is complete, and the timer ends there.

#include <cstdlib>

#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/PStringData.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// Tiles that drop in start this far above the top of the visible area.
constexpr float kAboveScreen = 300.f;
// Sideways entries start this far beside their cell.
constexpr float kBeside = 500.f;

engine::Size Visible() {
    return engine::Director::instance().getVisibleSize();
}

float DropHeight() {
    return Visible().height + kAboveScreen;
}

/// One entry pattern: `prepare` runs when it starts (for pattern 0 it is the whole entry);
/// then, with a `step`, the game screen's timer `timer` calls it every `interval` seconds
/// (0.001 s fires once per frame) until it returns false.
struct DealPattern {
    int id;
    void (Tabbix::*prepare)();
    bool (Tabbix::*step)();
    float interval;
    const char* timer;
};

constexpr DealPattern kDealPatterns[] = {
    {0, &Tabbix::_InitStarsBound, nullptr, 0.f, nullptr},
    {1, &Tabbix::_InitStarsOneByOne, &Tabbix::_InitStarsOneByOneCallback, 0.001f,
     "_StartInitStarOneByOne"},
    {2, nullptr, &Tabbix::_StartInitStarsFromTopRightHandle, 0.001f, "_StartInitStarsFromTopRight"},
    {3, nullptr, &Tabbix::_StartInitStarsFromTopLeftHandle, 0.001f, "_StartInitStarsFromTopLeft"},
    {4, nullptr, &Tabbix::_StartInitStarsBoundOneByOneCallback, 0.05f,
     "_StartInitStarsBoundOneByOne"},
    // The rotation's step never reports an end: its timer runs for the life of the screen.
    {5, &Tabbix::_InterRotation, &Tabbix::_InterRotationCallback, 0.001f, "_InterRotation"},
    {6, &Tabbix::_ReverseInterRotation, &Tabbix::_ReverseInterRotationCallback, 0.04f,
     "_ReverseInterRotation"},
    {7, nullptr, &Tabbix::_InitColBoundCallback, 0.01f, "_InitColBound"},
    {8, nullptr, &Tabbix::_InitRowBoundCallback, 0.01f, "_InitRowBound"},
};
constexpr int kPatternCount = int(sizeof kDealPatterns / sizeof kDealPatterns[0]);

constexpr bool RowsInIdOrder() {
    for (int i = 0; i < kPatternCount; ++i)
        if (kDealPatterns[i].id != i)
            return false;
    return true;
}
static_assert(RowsInIdOrder(), "a start type is the index of its pattern");

}  // namespace

bool Tabbix::init() {
    if (!engine::Node::init() || !m_pLayer)
        return false;
    engine::Audio::instance().playEffect("sounds/taststart.mp3");
    int id = Gen(getPStringData()->GetStartTypeWeights());
    m_bPassNotified = false;
    lrand48();
    if (id < 0 || id >= kPatternCount) {
        // An empty table, weights that add up to nothing, or an unknown id: the level
        // still gets its tiles.
        engine::log("start type %d is not an entry pattern; dealing with pattern 0", id);
        id = 0;
    }
    StartPattern(id);
    m_pLayer->SwitchPauseBtn(false);
    setInitialState(std::make_unique<GameInitState>(this));
    return true;
}

void Tabbix::StartPattern(int id) {
    if (id < 0 || id >= kPatternCount)
        return;
    const DealPattern& pattern = kDealPatterns[id];
    if (pattern.prepare)
        (this->*pattern.prepare)();
    if (pattern.step && m_pLayer)
        m_pLayer->RunDealTimer(pattern.timer, pattern.interval, pattern.step);
}

Star* Tabbix::PlaceStar(int row, int col, engine::Vec2 start) {
    if (!m_pLayer || row < 0 || row >= kRows || col < 0 || col >= kCols)
        return nullptr;
    ++m_nDealPlaced;
    const int color = int(lrand48() % 5) + 1;
    Star* star = Star::create(color, row, col);
    if (!star)
        return nullptr;
    star->setPos(start);
    star->setDestPos(CellCenter(row, col));
    m_pLayer->addChild(star, 0);
    PutStar(row, col, star);
    return star;
}

// ---- pattern 0: every tile at once, an elastic drop ------------------------------------

void Tabbix::_InitStarsBound() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const float drop = DropHeight();
            Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(0.f, drop));
            if (!star)
                continue;
            const float seconds = 2.f + 0.1f * row + 0.1f * col;
            star->runAction(engine::EaseElasticOut::create(
                engine::MoveBy::create(seconds, engine::Vec2(0.f, -drop))));
        }
    }
}

// ---- pattern 1: one tile per frame, row by row -----------------------------------------

void Tabbix::_InitStarsOneByOne() {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            m_deqInitPos.push_back(_tagStarPos{row, col, 0});
}

bool Tabbix::_InitStarsOneByOneCallback() {
    if (m_deqInitPos.empty())
        return false;
    const _tagStarPos cell = m_deqInitPos.front();
    m_deqInitPos.pop_front();
    const float drop = DropHeight();
    Star* star =
        PlaceStar(cell.row, cell.col, CellCenter(cell.row, cell.col) + engine::Vec2(0, drop));
    if (star)
        star->runAction(engine::MoveBy::create(0.7f, engine::Vec2(0.f, -drop)));
    return true;
}

// ---- pattern 2: corner sweeps from the upper right -------------------------------------

bool Tabbix::_StartInitStarsFromTopRightHandle() {
    if (m_nInitRow > 8)
        return false;
    if (m_nInitCol > 9) {
        m_nInitRow += 1;
        m_nInitCol = m_nInitRow;
    }
    auto place = [this](int row, int col) {
        const float drop = DropHeight();
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(kBeside, drop));
        if (star)
            star->runAction(engine::MoveBy::create(0.7f, engine::Vec2(-kBeside, -drop)));
    };
    place(m_nInitRow, m_nInitCol);
    if (m_nInitCol != m_nInitRow)
        place(m_nInitCol, m_nInitRow);
    m_nInitCol += 1;
    return true;
}

// ---- pattern 3: anti-diagonal sweeps from the upper left -------------------------------

bool Tabbix::_StartInitStarsFromTopLeftHandle() {
    if (m_nInitRow > 8)
        return false;
    if (m_nInitColRev < 0) {
        m_nInitColRev = 8 - m_nInitRow;
        m_nInitRow += 1;
    }
    auto place = [this](int row, int col) {
        const float drop = DropHeight();
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(-kBeside, drop));
        if (star)
            star->runAction(engine::MoveBy::create(0.7f, engine::Vec2(kBeside, -drop)));
    };
    const int row = m_nInitRow;
    const int col = m_nInitColRev;
    place(row, col);
    if (row + col != 9)
        place(9 - col, 9 - row);
    m_nInitColRev -= 1;
    return true;
}

// ---- pattern 4: hops in from both sides, row by row ------------------------------------

bool Tabbix::_StartInitStarsBoundOneByOneCallback() {
    if (m_nInitRow > 8 && m_nInitCol > 4)
        return false;
    if (m_nInitCol > 4) {
        m_nInitRow += 1;
        m_nInitCol = 0;
    }
    auto place = [this](int row, int col, float side) {
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(side, 0.f));
        if (star)
            star->runAction(engine::JumpTo::create(2.f, CellCenter(row, col), 144.f, 6));
    };
    place(m_nInitRow, m_nInitCol, -kBeside);
    place(m_nInitRow, 9 - m_nInitCol, kBeside);
    m_nInitCol += 1;
    return true;
}

// ---- patterns 5 and 6: in the rotation order -------------------------------------------

void Tabbix::LoadRotationOrder() {
    m_deqRotation.clear();
    PStringData* tables = getPStringData();
    if (tables->IsRotationComplete()) {
        m_deqRotation = tables->GetRotationPos();
        return;
    }
    // An order that misses or repeats cells would leave holes or stack tiles. The tables
    // logged it once when they were read; every deal that uses it says nothing more.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            m_deqRotation.push_back(_tagStarPos{row, col, 0});
}

void Tabbix::_InterRotation() {
    LoadRotationOrder();
}

bool Tabbix::_InterRotationCallback() {
    if (m_deqRotation.empty())
        return true;  // nothing left: the timer fires on without effect
    const _tagStarPos cell = m_deqRotation.front();
    m_deqRotation.pop_front();
    Star* star = PlaceStar(cell.row, cell.col, CellCenter(5, 5));
    if (star)
        star->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(1.f, CellCenter(cell.row, cell.col))));
    return true;
}

void Tabbix::_ReverseInterRotation() {
    LoadRotationOrder();
}

bool Tabbix::_ReverseInterRotationCallback() {
    if (m_deqRotation.empty())
        return false;
    const _tagStarPos back = m_deqRotation.back();
    m_deqRotation.pop_back();
    PlaceStar(back.row, back.col, CellCenter(back.row, back.col));
    if (m_deqRotation.empty())
        return false;
    const _tagStarPos front = m_deqRotation.front();
    m_deqRotation.pop_front();
    PlaceStar(front.row, front.col, CellCenter(front.row, front.col));
    return true;
}

// ---- pattern 7: column by column -------------------------------------------------------

bool Tabbix::_InitColBoundCallback() {
    const int col = m_nBoundIdx;
    if (col > 9)
        return false;
    for (int row = 0; row < kRows; ++row) {
        const float drop = DropHeight();
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(0.f, drop));
        if (star)
            star->runAction(engine::EaseElasticOut::create(
                engine::MoveBy::create(2.f + 0.1f * col, engine::Vec2(0.f, -drop))));
    }
    m_nBoundIdx = col + 1;
    return true;
}

// ---- pattern 8: row by row from alternate sides ----------------------------------------

bool Tabbix::_InitRowBoundCallback() {
    const int row = m_nBoundIdx;
    if (row > 9)
        return false;
    auto place = [this, row](int col, float side) {
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(side, 0.f));
        if (star)
            star->runAction(
                engine::EaseElasticOut::create(engine::MoveTo::create(3.f, CellCenter(row, col))));
    };
    if (row % 2 == 1) {
        for (int col = 9; col >= 0; --col)
            place(col, 1.5f * Visible().width);
    } else {
        for (int col = 0; col <= 9; ++col)
            place(col, -1.5f * Visible().width);
    }
    m_nBoundIdx = row + 1;
    return true;
}
