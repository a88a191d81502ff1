// SPDX-License-Identifier: MIT
#include "CoinLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/CoinItem.h"
#include "User/PStringData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Place of the table within the scroll node; the cell offsets below are relative to a row instead.
constexpr float kListX = 30.f;
constexpr float kListY = 60.f;
constexpr int kItemsPerRow = 2;
// Where the two cells of a row sit, in the row's space.
constexpr float kItemX[kItemsPerRow] = {171.f, 484.f};
constexpr float kItemY = 180.f;

// The cell for list position `position`, filled from its pack, or null without a layout.
CoinItem* MakeCoinItem(int position) {
    auto* item = OpenLayer<CoinItem>("CoinItem", "CoinItem", 0, 0, false);
    if (!item)
        return nullptr;
    // The position goes in before Show(), which looks the pack up by it; in the other order the
    // cell would show pack 0.
    item->SetPosIndex(position);
    item->Show();
    item->SwitchControl(true);
    return item;
}

}  // namespace

// ---- the list ------------------------------------------------------------------------

CoinItemsScroll* CoinItemsScroll::create() {
    return InitAutoreleased(new CoinItemsScroll());
}

bool CoinItemsScroll::init() {
    if (!engine::Node::init())
        return false;
    m_pTable = engine::TableView::create(this, engine::Size(kViewWidth, kViewHeight));
    if (!m_pTable)
        return false;
    m_pTable->setPosition(kListX, kListY);
    addChild(m_pTable);
    // Loads the rows once the table exists and is placed; the callbacks below supply their number,
    // size and content.
    m_pTable->reloadData();
    return true;
}

int CoinItemsScroll::numberOfCellsInTableView(engine::TableView*) {
    const int packs = int(getPStringData()->GetCoinItemCount());
    // Rounds up so that an odd last pack still gets a row: 5 packs give (5 + 1) / 2 = 3 rows, 6
    // give 7 / 2 = 3, and none give 0.
    return (packs + kItemsPerRow - 1) / kItemsPerRow;
}

engine::Size CoinItemsScroll::tableCellSizeForIndex(engine::TableView*, int) {
    return engine::Size(kViewWidth, kRowHeight);
}

// Fills one row, reusing a scrolled-out cell when the table has one. Each slot either rebinds the
// CoinItem already there or replaces it with a new one, so a recycled row ends up with the packs
// of its new index.
engine::TableViewCell* CoinItemsScroll::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::TableViewCell::create();
    cell->setIdx(idx);
    for (int slot = 0; slot < kItemsPerRow; ++slot) {
        // Row 1, slot 1 is position 1 * 2 + 1 = 3, the fourth pack.
        const int position = idx * kItemsPerRow + slot;
        // The slot number doubles as the child's tag, set by addChild below; on a new row the
        // lookup finds nothing and the item is made.
        auto* reused = dynamic_cast<CoinItem*>(cell->getChildByTag(slot));
        // A recycled cell still shows the pack it held before; a position without a pack
        // shows the layout's own texts, so it gets a fresh cell instead.
        if (reused && getPStringData()->GetCoinItem(position)) {
            reused->SetPosIndex(position);
            reused->Show();
            reused->SwitchControl(true);
            continue;
        }
        // The old item has to go before a new one is added under the same tag, or the slot would
        // hold two items on top of each other.
        if (reused)
            cell->removeChild(reused);
        if (CoinItem* item = MakeCoinItem(position)) {
            item->setPosition(kItemX[slot], kItemY);
            cell->addChild(item, 0, slot);
        }
    }
    return cell;
}

// ---- the shop ------------------------------------------------------------------------

CoinLayer* CoinLayer::create() {
    return InitAutoreleased(new CoinLayer());
}

const LayoutTable* CoinLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {{"btn_close", &CoinLayer::m_pBtnClose, kTouchFirst | kSwitched}},
        {{"on_close", &CoinLayer::OnClose}}};
    return &table;
}

void CoinLayer::onEnter() {
    TabbixBaseLayer::onEnter();
    // onEnter runs each time the layer enters a scene, so the list is made only the first time and
    // kept with its state after that.
    if (!m_pScroll) {
        m_pScroll = CoinItemsScroll::create();
        if (m_pScroll)
            addChild(m_pScroll);
    }
}

void CoinLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    // Done before the scene checks, so the opener is released even when no scene is running and
    // the method returns early.
    m_opener.Release();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // The layer to remove is found by tag among the running scene's direct children, so a shop
    // attached elsewhere stays where it is.
    if (auto* shop = scene->getChildByTagAs<CoinLayer>(kTagCoinLayer))
        scene->removeChild(shop);
}
