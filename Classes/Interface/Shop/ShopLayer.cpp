#include "ShopLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/Item.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

ShopLayer* ShopLayer::create() {
    return InitAutoreleased(new ShopLayer());
}

ShopLayer::~ShopLayer() {
    ReleaseMember(m_pBtnClose);
    ReleaseMember(m_pBtnBuy1);
    ReleaseMember(m_pBtnBuy2);
    ReleaseMember(m_pBtnBuy3);
}

bool ShopLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                               engine::Node* node) {
    using engine::ControlButton;
    if (target != this)
        return false;
    if (memberName == "btn_close")
        return TABBIX_BIND(m_pBtnClose, ControlButton, node);
    if (memberName == "btn_buy1")
        return TABBIX_BIND(m_pBtnBuy1, ControlButton, node);
    if (memberName == "btn_buy2")
        return TABBIX_BIND(m_pBtnBuy2, ControlButton, node);
    if (memberName == "btn_buy3")
        return TABBIX_BIND(m_pBtnBuy3, ControlButton, node);
    return false;
}

engine::ControlHandler ShopLayer::onResolveControlSelector(engine::Ref* target,
                                                           const std::string& selector) {
    if (target != this)
        return {};
    if (selector == "on_close")
        return Handler(this, &ShopLayer::OnClose);
    if (selector == "on_buy1")
        return Handler(this, &ShopLayer::OnBuy1);
    if (selector == "on_buy2")
        return Handler(this, &ShopLayer::OnBuy2);
    if (selector == "on_buy3")
        return Handler(this, &ShopLayer::OnBuy3);
    return {};
}

// Its buttons come first; every other touch stops at the shop, so nothing beneath it
// reacts while it is shown.
void ShopLayer::onEnter() {
    SetButtonsPriority({m_pBtnClose, m_pBtnBuy1, m_pBtnBuy2, m_pBtnBuy3}, -1);
    setTargetedTouch(0, true);
    TabbixBaseLayer::onEnter();
}

void ShopLayer::onExit() {
    clearTargetedTouch();
    TabbixBaseLayer::onExit();
}

bool ShopLayer::onTouchBegan(engine::Touch*) {
    return isVisibleInTree();
}

void ShopLayer::SwitchControl(bool on) {
    SetButtonsEnabled({m_pBtnClose}, on);
}

void ShopLayer::BuyGift(int giftId) {
    PlaySound(kSoundClick);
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
    SwitchControl(false);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene && scene->getChildByTag(kTagShopLayer))
        removeFromParent();
}
