// SPDX-License-Identifier: MIT
#include "ShopLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/Item.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// Turns three buy buttons into gift ids 1 to 3 and hands them to the Item singleton through
// BuyGift. Between onEnter and onExit the layer is also a touch target of its own. Buying leaves
// the shop open, as FreshLayers does not address its tag; only OnClose removes it.
ShopLayer* ShopLayer::create() {
    return InitAutoreleased(new ShopLayer());
}

const LayoutTable* ShopLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {
            {"btn_close", &ShopLayer::m_pBtnClose, kTouchFirst | kSwitched},
            {"btn_buy1", &ShopLayer::m_pBtnBuy1, kTouchFirst},
            {"btn_buy2", &ShopLayer::m_pBtnBuy2, kTouchFirst},
            {"btn_buy3", &ShopLayer::m_pBtnBuy3, kTouchFirst},
        },
        {
            {"on_close", &ShopLayer::OnClose},
            {"on_buy1", &ShopLayer::OnBuy1},
            {"on_buy2", &ShopLayer::OnBuy2},
            {"on_buy3", &ShopLayer::OnBuy3},
        }};
    return &table;
}

// Its buttons come first; every other touch stops at the shop, so nothing beneath it
// reacts while it is shown.
void ShopLayer::onEnter() {
    setTargetedTouch(0, true);
    TabbixBaseLayer::onEnter();
}

void ShopLayer::onExit() {
    // Undoes the registration made in onEnter, so a shop that has left the scene no longer
    // receives touches.
    clearTargetedTouch();
    TabbixBaseLayer::onExit();
}

bool ShopLayer::onTouchBegan(engine::Touch*) {
    // When the shop or a parent is hidden the touch is not claimed and can go on to what lies
    // beneath.
    return isVisibleInTree();
}

void ShopLayer::BuyGift(int giftId) {
    PlaySound(kSoundClick);
    // Without an Item object no gift is added, yet the refresh below still runs.
    if (CSingleton<Item>::Exists())
        CSingleton<Item>::Instance()->AddGift(giftId);
    FreshLayers();
}

void ShopLayer::OnBuy1(engine::Ref*, engine::ControlEvent) {
    BuyGift(1);
}
void ShopLayer::OnBuy2(engine::Ref*, engine::ControlEvent) {
    BuyGift(2);
}
void ShopLayer::OnBuy3(engine::Ref*, engine::ControlEvent) {
    BuyGift(3);
}

void ShopLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    // Turns off the switched "btn_close", so it does not act again if the shop stays because the
    // check below fails.
    SwitchControl(false);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene && scene->getChildByTag(kTagShopLayer))
        removeFromParent();
}
