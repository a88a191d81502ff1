// SPDX-License-Identifier: MIT
#pragma once
// The gift shop (scene tag 15): three configured gift packs. While shown it takes every
// touch its buttons do not.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"

class ShopLayer : public TabbixBaseLayer {
public:
    static ShopLayer* create();
    void onEnter() override;
    void onExit() override;
    /// Claims the touch while the shop is shown.
    bool onTouchBegan(engine::Touch* touch) override;

    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    void OnClose(engine::Ref* sender, engine::ControlEvent event);
    void OnBuy1(engine::Ref* sender, engine::ControlEvent event);
    void OnBuy2(engine::Ref* sender, engine::ControlEvent event);
    void OnBuy3(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* m_pBtnClose = nullptr;
    engine::ControlButton* m_pBtnBuy1 = nullptr;
    engine::ControlButton* m_pBtnBuy2 = nullptr;
    engine::ControlButton* m_pBtnBuy3 = nullptr;

protected:
    ShopLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    void BuyGift(int giftId);
    DialogOpener m_opener;
};

using ShopLayerLoader = engine::NodeLoaderFor<ShopLayer>;
