// SPDX-License-Identifier: MIT
// The three tools: the hammer (a 3 x 3 strike), the change of one tile's colour from a
// palette, and the shuffle of all tiles.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Common/GameConstants.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// Carries the three tools from the button press back to play. A tool installs its own state only
// from plain play, with no elimination or tool effect running, and that state decides what the
// next tap does. The hammer and the recolour first show an effect on the board and change the
// tiles in its callback, which also takes the payment; the shuffle rearranges the tiles at once.
// While an effect runs, its flag keeps taps out, so each callback has to clear that flag.
constexpr int kEffectFrames = 13;
constexpr float kEffectFrameSeconds = 0.1f;
// Nine tags, 500 to 508, one for each cell a 3 x 3 strike can cover.
constexpr int kHammerTagFirst = 500;
constexpr int kHammerTagLast = 508;
constexpr int kChangeColorEffectTag = 501;
constexpr int kTipText = 143;

void HideTip(TabbixLayer* layer) {
    if (layer && layer->getInstructionLabel()) {
        layer->getInstructionLabel()->setVisible(false);
        layer->getInstructionLabel()->setString("");
    }
}

void RemoveAllWithTag(engine::Node* parent, int tag) {
    // Several children can carry the same tag and the lookup returns one at a time, so it repeats
    // until none is left.
    while (engine::Node* child = parent->getChildByTag(tag))
        parent->removeChild(child);
}

}  // namespace

// ---- hammer ----------------------------------------------------------------------------

void Tabbix::useHammer() {
    if (m_bEliminating || IsToolEffectRunning())
        return;
    // Done before the test for plain play, so a press that starts no hammer still drops the
    // current selection.
    ClearHighLights();
    m_listSelect.clear();
    if (!InPlainPlay())
        return;
    changeState(std::make_unique<UseHammerState>(this));
}

void Tabbix::HammerStrike(int row, int col) {
    engine::Audio::instance().playEffect("sounds/skill.mp3");
    // Keeps further taps out through CheckCanClick until the callback has removed the tiles. A
    // second strike in between would replace m_listSelect.
    m_bHammerEffect = true;
    m_listSelect.clear();
    int struck = 0;
    // Only occupied cells come back, so getStar finds a tile for each, and a strike at an edge or
    // beside gaps has fewer than nine. The running count gives the effects the tags 500, 501 and
    // so on.
    for (const board::Cell& cell : m_grid.occupiedBlock(row, col)) {
        Star* star = getStar(cell.row, cell.col);
        GenDestoryCatEffect(cell.row, cell.col, kHammerTagFirst + struck);
        // The struck tiles stay on the board during the effect; this list tells onReduce which
        // ones to take away.
        m_listSelect.push_back(SelectStar{star->m_nRow, star->m_nCol, star});
        ++struck;
    }
}

engine::Node* Tabbix::GenCatEffect(int row, int col, int tag, void (Tabbix::*done)(engine::Node*)) {
    if (!m_pLayer || row < 0 || row >= kRows || col < 0 || col >= kCols)
        return nullptr;
    engine::SpriteFrameCache& cache =
        m_pFrameCache ? *m_pFrameCache : engine::SpriteFrameCache::instance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kEffectFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "destroy_effect_%d.png", i);
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name))
            frames.push_back(frame);
    }

    engine::Sprite* sprite = nullptr;
    engine::ActionInterval* play = nullptr;
    // One missing frame is enough to choose the delay. Both ways last 13 x 0.1 = 1.3 s, so the
    // tool keeps the same timing.
    if (frames.size() == size_t(kEffectFrames)) {
        sprite = engine::Sprite::createWithSpriteFrame(frames.front());
        play = engine::Animate::create(engine::Animation::create(frames, kEffectFrameSeconds));
    } else {
        // Without its frames the effect is invisible but still takes its time and ends the
        // tool, so the board never waits for a callback that cannot come.
        engine::log("tool effect frames \"destroy_effect_0..12.png\" are missing");
        sprite = engine::Sprite::create();
        play = engine::DelayTime::create(kEffectFrames * kEffectFrameSeconds);
    }
    if (!sprite)
        return nullptr;
    // The member pointer lets the hammer and the recolour share this effect and differ only in
    // what happens when it ends.
    sprite->runAction(engine::Sequence::create({
        play,
        engine::CallFuncN::create([this, done](engine::Node* node) { (this->*done)(node); }),
    }));
    sprite->setPosition(CellCenter(row, col));
    m_pLayer->addChild(sprite, 0, tag);
    return sprite;
}

engine::Node* Tabbix::GenDestoryCatEffect(int row, int col, int tag) {
    return GenCatEffect(row, col, tag, &Tabbix::DestoryCatEffectCallback);
}

void Tabbix::DestoryCatEffectCallback(engine::Node*) {
    // The first effect to end does the work for the whole strike: tiles, payment, collapse and
    // level-end test. The sprites of the others are removed below, otherwise each of them would
    // charge and reduce again.
    onReduce(1);
    if (m_pLayer)
        m_pLayer->ClearBtnsAction();
    // onReduce may just have ended the level and installed its result state, which a return to
    // play would overwrite.
    if (m_bAllStill && !LevelEnded())
        changeState(std::make_unique<GameRunningState>(this));
    m_bHammerEffect = false;
    // Every hammer sprite goes, so no other one calls back (a tag may be taken twice
    // when an earlier change-colour effect still shows).
    if (m_pLayer)
        for (int tag = kHammerTagFirst; tag <= kHammerTagLast; ++tag)
            RemoveAllWithTag(m_pLayer, tag);
}

void Tabbix::ChargeHammer() {
    TabbixDataMgr* record = getTabbixDataMgr();
    // A stored use is spent before coins, so a strike costs one or the other.
    if (record->getHammerCount() > 0) {
        record->setHammerCount(record->getHammerCount() - 1);
        if (m_pLayer)
            m_pLayer->Update();
    } else {
        record->setCurMoney(record->getCurMoney() - kToolPrice);
        if (m_pLayer)
            m_pLayer->ShowCoin(record->getCurMoney());
    }
    HideTip(m_pLayer);
}

// ---- change colour ---------------------------------------------------------------------

void Tabbix::OnChangeColor(const engine::Vec2& buttonPos) {
    // The first palette tile doubles as the sign that the palette is open. Another press does
    // nothing until clearStarSel has emptied the slot.
    if (m_pColorStars[0] || !m_pLayer)
        return;
    const float width = engine::Director::instance().getVisibleSize().width;
    if (auto* banner = engine::Sprite::create("ui_cat/ui_banner_select.png")) {
        banner->setPosition(0.5f * width, 760.f);
        m_pLayer->addChild(banner, 1, kPaletteBannerTag);
    }
    for (int i = 0; i < 5; ++i) {
        // Colours run from 1 to 5, one more than the slot. Row and column -1 mark a tile that has
        // no cell on the board.
        Star* star = Star::create(i + 1, -1, -1);
        if (!star)
            continue;
        // A tile's width and a fifth of it apart, the fifth in whole points.
        const float x = buttonPos.x - 268.f + kCellSize * i + float(int(kCellSize) * i / 5);
        star->setPos(engine::Vec2(x, 775.f));
        m_pLayer->addChild(star, 2);
        star->setOpacity(0);
        star->runAction(engine::FadeIn::create(0.5f));
        m_pColorStars[i] = star;
    }
    useChangeColor();
}

void Tabbix::useChangeColor() {
    if (!m_pState || m_bEliminating || IsToolEffectRunning())
        return;
    if (InPlainPlay())
        changeState(std::make_unique<UseChangeColorState>(this));
}

int Tabbix::GetChangeColor(const engine::Vec2& p) const {
    if (!m_pColorStars[0])
        return -1;
    for (int i = 0; i < 5; ++i) {
        const Star* star = m_pColorStars[i];
        if (!star)
            continue;
        const engine::Vec2 c = star->getPosition();
        constexpr float kHalf = kCellSize / 2;
        // The left and lower edges belong to the tile, the right and upper ones do not, so a point
        // on a shared edge picks one tile. With a width of 60 around 100, 70 is inside and 130 is
        // not.
        if (c.x - kHalf <= p.x && p.x < c.x + kHalf && c.y - kHalf <= p.y && p.y < c.y + kHalf)
            return i + 1;
    }
    return -1;
}

void Tabbix::onClick_ChangeColor(const engine::Vec2& p, bool& colorChosen) {
    const int picked = GetChangeColor(p);
    if (picked > 0) {
        // Only one palette tile stays enlarged: the earlier choice shrinks back before the new one
        // grows to 1.2. Picking the same colour again skips the shrinking.
        if (m_nChangeColor > 0 && m_nChangeColor != picked && m_pColorStars[m_nChangeColor - 1])
            m_pColorStars[m_nChangeColor - 1]->runAction(engine::ScaleTo::create(0.3f, 1.f));
        if (m_pLayer && m_pLayer->getInstructionLabel()) {
            m_pLayer->getInstructionLabel()->setVisible(true);
            m_pLayer->getInstructionLabel()->setString(getPStringData()->GetData(kTipText));
        }
        colorChosen = true;
        m_nChangeColor = picked;
        if (Star* chosen = m_pColorStars[picked - 1])
            chosen->runAction(engine::ScaleTo::create(0.3f, 1.2f));
    }
    // The flag lives in UseChangeColorState, so a choice made by one tap still holds for the next.
    // Until then, taps on the board do nothing.
    if (!colorChosen)
        return;
    int row = 0, col = 0;
    Star* star = TileAt(p, row, col);
    // A tile that already has the chosen colour is refused before any effect starts, so no use or
    // coins are spent on it.
    if (!star || star->getColor() == m_nChangeColor)
        return;
    // Without an effect no callback would come, and raising the flag below would keep taps out for
    // good.
    if (!GenChangeColorCatEffect(row, col))
        return;
    engine::Audio::instance().playEffect("sounds/skill.mp3");
    m_bChangeColorEffect = true;
    // Column goes into x and row into y; the callback reads them back in that order.
    m_ptChangeColor = engine::Vec2(float(col), float(row));
}

engine::Node* Tabbix::GenChangeColorCatEffect(int row, int col) {
    return GenCatEffect(row, col, kChangeColorEffectTag, &Tabbix::ChangeColorCatEffectCallback);
}

void Tabbix::clearStarSel() {
    // The reference lets the loop empty the array slots themselves, which allows OnChangeColor to
    // open the palette again.
    for (Star*& star : m_pColorStars) {
        RemoveFromScreen(star);
        star = nullptr;
    }
}

void Tabbix::ChangeColorCatEffectCallback(engine::Node*) {
    const int col = int(m_ptChangeColor.x);
    const int row = int(m_ptChangeColor.y);
    if (Star* old = getStar(row, col)) {
        RemoveFromScreen(old);
        PutStar(row, col, nullptr);
    }
    if (m_pLayer && row >= 0 && row < kRows && col >= 0 && col < kCols) {
        if (Star* star = Star::create(m_nChangeColor, row, col)) {
            star->setPos(CellCenter(row, col));
            m_pLayer->addChild(star, 0);
            // PutStar also writes the new colour into the grid, so the group search and the
            // level-end test below see the recoloured tile.
            PutStar(row, col, star);
            clearStarSel();
        }
    }
    ClearHighLights();
    if (m_pLayer)
        m_pLayer->ClearBtnsAction();
    m_listSelect.clear();
    HideTip(m_pLayer);

    TabbixDataMgr* record = getTabbixDataMgr();
    bool charged = true;
    if (record->getChangeColorCount() <= 0) {
        if (record->getCurMoney() < kToolPrice) {
            charged = false;
        } else {
            record->setCurMoney(record->getCurMoney() - kToolPrice);
            if (m_pLayer)
                m_pLayer->ShowCoin(record->getCurMoney());
        }
    } else {
        record->setChangeColorCount(record->getChangeColorCount() - 1);
        if (m_pLayer)
            m_pLayer->Update();
    }
    if (charged && m_pLayer && m_pLayer->getChildByTagAs<engine::Sprite>(kPaletteBannerTag))
        m_pLayer->removeChildByTag(kPaletteBannerTag);

    // Play is restored before the level-end test. The other way round, it would replace the passed
    // or failed state that LevelEndHandle installs.
    changeState(std::make_unique<GameRunningState>(this));
    if (m_pLayer)
        m_pLayer->removeChildByTag(kPaletteBannerTag);
    m_bChangeColorEffect = false;
    // A recolour is a move like any other: one that breaks the last group ends the level.
    if (isLevelEnd())
        LevelEndHandle();
}

// ---- shuffle ---------------------------------------------------------------------------

void Tabbix::useReset() {
    if (!m_pState || m_bEliminating || IsToolEffectRunning())
        return;
    // From plain play this enters the shuffle state. In any other state nothing changes, and the
    // test below lets only a running shuffle through.
    if (InPlainPlay())
        changeState(std::make_unique<UseResetState>(this));
    // A shuffle under way shuffles again from where its tiles are headed.
    if (!m_pState->isShuffling())
        return;
    ClearHighLights();
    m_listSelect.clear();
    m_bAllStill = false;
    m_bResetEffect = true;

    // Seconds * 1000 + milliseconds, wrapping like 32-bit signed arithmetic.
    const engine::TimeOfDay now = engine::Director::instance().getClock().timeOfDay();
    // Unsigned arithmetic makes the wrap well defined: 1700000000 s and 0 ms give 3487918080,
    // which becomes -807049216 as a signed value. The same clock reading gives the same random
    // sequence.
    const uint32_t seed = uint32_t(now.seconds) * 1000u + uint32_t(now.microseconds / 1000);
    srand48(long(int32_t(seed)));

    const std::vector<board::TileMove> moves =
        board::Shuffle(m_grid, [] { return (unsigned long)lrand48(); });
    std::vector<Star*> moved;
    moved.reserve(moves.size());
    for (const board::TileMove& move : moves) {
        // All tiles are collected before any cell is rewritten, since the target of one move can
        // be the source of another.
        Star* star = m_pStars[move.from.row][move.from.col];
        star->m_nRow = move.to.row;
        star->m_nCol = move.to.col;
        star->setDestPos(CellCenter(move.to.row, move.to.col));
        moved.push_back(star);
    }
    // The table is wiped and refilled from the collected tiles alone, so the moves have to name
    // every tile on the board; one left out would lose its cell.
    for (auto& row : m_pStars)
        for (Star*& star : row)
            star = nullptr;
    for (Star* star : moved) {
        m_pStars[star->m_nRow][star->m_nCol] = star;
        star->m_bAtRest = false;
    }
}
