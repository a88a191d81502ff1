// The deal: a weighted pick of one of nine entry patterns, each filling the 100 cells with
// tiles of random colour and bringing them onto the screen. The step-by-step patterns run
// on timers of the game screen, which forward each tick to the board.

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
constexpr int kLastPattern = 8;

engine::Size Visible() {
    return engine::Director::instance().getVisibleSize();
}

float DropHeight() {
    return Visible().height + kAboveScreen;
}

}  // namespace

bool Tabbix::init() {
    if (!engine::Node::init() || !m_pLayer)
        return false;
    engine::Audio::instance().playEffect("sounds/taststart.mp3");
    int id = Gen(getPStringData()->GetStartTypeWeights());
    m_bPassNotified = false;
    lrand48();
    if (id < 0 || id > kLastPattern) {
        // An empty table, weights that add up to nothing, or an unknown id: the level
        // still gets its tiles.
        engine::log("start type %d is not an entry pattern; dealing with pattern 0", id);
        id = 0;
    }
    StartPattern(id);
    m_pLayer->SwitchPauseBtn(false);
    setInitialState(new GameInitState(this));
    return true;
}

void Tabbix::StartPattern(int id) {
    switch (id) {
        case 0:
            _InitStarsBound();
            break;
        case 1:
            _InitStarsOneByOne();
            break;
        case 2:
            _StartInitStarsFromTopRight();
            break;
        case 3:
            _StartInitStarsFromTopLeft();
            break;
        case 4:
            _StartInitStarsBoundOneByOne();
            break;
        case 5:
            _InterRotation();
            break;
        case 6:
            _ReverseInterRotation();
            break;
        case 7:
            _InitColBound();
            break;
        case 8:
            _InitRowBound();
            break;
        default:
            break;
    }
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
    m_pLayer->_StartInitStarOneByOne();
}

void Tabbix::_InitStarsOneByOneCallback() {
    if (m_deqInitPos.empty()) {
        m_pLayer->_CancelStartInitStarOneByOne();
        return;
    }
    const _tagStarPos cell = m_deqInitPos.front();
    m_deqInitPos.pop_front();
    const float drop = DropHeight();
    Star* star =
        PlaceStar(cell.row, cell.col, CellCenter(cell.row, cell.col) + engine::Vec2(0, drop));
    if (star)
        star->runAction(engine::MoveBy::create(0.7f, engine::Vec2(0.f, -drop)));
}

// ---- pattern 2: corner sweeps from the upper right -------------------------------------

void Tabbix::_StartInitStarsFromTopRight() {
    m_pLayer->_StartInitStarsFromTopRight();
}

void Tabbix::_StartInitStarsFromTopRightHandle() {
    if (m_nInitRow > 8) {
        m_pLayer->_UnStartInitStarsFromTopRight();
        return;
    }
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
}

// ---- pattern 3: anti-diagonal sweeps from the upper left -------------------------------

void Tabbix::_StartInitStarsFromTopLeft() {
    m_pLayer->_StartInitStarsFromTopLeft();
}

void Tabbix::_StartInitStarsFromTopLeftHandle() {
    if (m_nInitRow > 8) {
        m_pLayer->_UnStartInitStarsFromTopLeft();
        return;
    }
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
}

// ---- pattern 4: hops in from both sides, row by row ------------------------------------

void Tabbix::_StartInitStarsBoundOneByOne() {
    m_pLayer->_StartInitStarsBoundOneByOne();
}

void Tabbix::_StartInitStarsBoundOneByOneCallback() {
    if (m_nInitRow > 8 && m_nInitCol > 4) {
        m_pLayer->_UnStartInitStarsBoundOneByOne();
        return;
    }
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
    m_pLayer->_InterRotation();
}

void Tabbix::_InterRotationCallback() {
    if (m_deqRotation.empty())
        return;
    const _tagStarPos cell = m_deqRotation.front();
    m_deqRotation.pop_front();
    Star* star = PlaceStar(cell.row, cell.col, CellCenter(5, 5));
    if (star)
        star->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(1.f, CellCenter(cell.row, cell.col))));
}

void Tabbix::_ReverseInterRotation() {
    LoadRotationOrder();
    m_pLayer->_ReverseInterRotation();
}

void Tabbix::_ReverseInterRotationCallback() {
    if (m_deqRotation.empty()) {
        m_pLayer->_UnReverseInterRotation();
        return;
    }
    const _tagStarPos back = m_deqRotation.back();
    m_deqRotation.pop_back();
    PlaceStar(back.row, back.col, CellCenter(back.row, back.col));
    if (m_deqRotation.empty()) {
        m_pLayer->_UnReverseInterRotation();
        return;
    }
    const _tagStarPos front = m_deqRotation.front();
    m_deqRotation.pop_front();
    PlaceStar(front.row, front.col, CellCenter(front.row, front.col));
}

// ---- pattern 7: column by column -------------------------------------------------------

void Tabbix::_InitColBound() {
    m_pLayer->_InitColBound();
}

void Tabbix::_InitColBoundCallback() {
    const int col = m_nBoundIdx;
    if (col > 9) {
        m_pLayer->_UnInitColBound();
        return;
    }
    for (int row = 0; row < kRows; ++row) {
        const float drop = DropHeight();
        Star* star = PlaceStar(row, col, CellCenter(row, col) + engine::Vec2(0.f, drop));
        if (star)
            star->runAction(engine::EaseElasticOut::create(
                engine::MoveBy::create(2.f + 0.1f * col, engine::Vec2(0.f, -drop))));
    }
    m_nBoundIdx = col + 1;
}

// ---- pattern 8: row by row from alternate sides ----------------------------------------

void Tabbix::_InitRowBound() {
    m_pLayer->_InitRowBound();
}

void Tabbix::_InitRowBoundCallback() {
    const int row = m_nBoundIdx;
    if (row > 9) {
        m_pLayer->_UnInitRowBound();
        return;
    }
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
}
