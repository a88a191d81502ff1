// SPDX-License-Identifier: MIT
#pragma once
// The coin shop (scene tag 29): a close button and the list of coin packs, two per row.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

/// The vertical list of coin packs: ceil(n / 2) rows of two CoinItem cells.
class CoinItemsScroll : public engine::Node, public engine::TableViewDataSource {
public:
    static constexpr float kViewWidth = 640.f;
    static constexpr float kViewHeight = 1100.f;
    static constexpr float kRowHeight = 370.f;

    static CoinItemsScroll* create();
    bool init() override;
    engine::TableView* GetTableView() const { return m_pTable; }

    int numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;

protected:
    CoinItemsScroll() = default;

private:
    engine::TableView* m_pTable = nullptr;
};

class CoinLayer : public TabbixBaseLayer {
public:
    static CoinLayer* create();
    void onEnter() override;

    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    void OnClose(engine::Ref* sender, engine::ControlEvent event);
    CoinItemsScroll* GetScroll() const { return m_pScroll; }
    /// After a grant: the buttons are on again.
    void RefreshAfterGrant() override { SwitchControl(true); }

    engine::ControlButton* m_pBtnClose = nullptr;

protected:
    CoinLayer() = default;
    /// "btn_close" comes first and is switched by SwitchControl.
    const LayoutTable* GetLayoutTable() const override;

private:
    DialogOpener m_opener;
    CoinItemsScroll* m_pScroll = nullptr;
};

using CoinLayerLoader = engine::NodeLoaderFor<CoinLayer>;
