// SPDX-License-Identifier: MIT
#pragma once
// One cell of the coin shop's list: shows the coin pack whose index is its list position
// and grants that pack on "on_coinbuy".

#include "TabbixBaseLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"

class CoinItem : public TabbixBaseLayer {
public:
    static CoinItem* create();

    void SetPosIndex(int position) { m_nPosIndex = position; }
    int GetPosIndex() const { return m_nPosIndex; }
    /// Fills the labels and sprites from the coin pack of its position; without one they
    /// keep what the layout file gives them.
    void Show();
    void OnOk(engine::Ref* sender, engine::ControlEvent event);
    /// Coins granted by the pack at list position `position` (0 past the six packs).
    static int CoinsForPosition(int position);

    engine::ControlButton* m_pBtnCoinBuy = nullptr;
    engine::LabelBMFont* m_pMoneyCount = nullptr;
    engine::LabelBMFont* m_pMoneyCount2 = nullptr;
    engine::Sprite* m_pSpCoin = nullptr;
    engine::Sprite* m_pSpDec = nullptr;

protected:
    CoinItem() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    int m_nPosIndex = 0;
};

using CoinItemLoader = engine::NodeLoaderFor<CoinItem>;
