// SPDX-License-Identifier: MIT
// The main menu's quick-offer button and the panel it opens: four offers, each granted at
// once by its buy button.

#include "Common/LayerUtil.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

constexpr int kQuickOfferButtonZOrder = 1;
constexpr int kPanelZOrder = 100;
constexpr float kButtonRightInset = 75.f;
constexpr float kButtonY = 400.f;
constexpr int kQuickOfferCoins = 5;
constexpr const char* kRowIcons[] = {"ui_cat/tool_item_1.png", "ui_cat/tool_item_2.png",
                                     "ui_cat/tool_item_3.png", "ui_cat/tool_item_8.png"};
constexpr const char* kRowTexts[] = {"1 hammer", "1 brush", "1 shuffle", "5 coins"};
constexpr int kRowCount = sizeof(kRowIcons) / sizeof(kRowIcons[0]);
// Rows from the top of the panel, as fractions of its height: spread evenly down the
// picture's plum inset (from under the ribbon nearly to the rim), so no band stays empty.
constexpr float kRowHeights[kRowCount] = {0.775f, 0.585f, 0.395f, 0.205f};
// The close button inside the picture's top-right corner, where the level-passed offer on
// the same picture has its own: its centre this far in from the right and top edges.
constexpr float kCloseInsetX = 50.f;
constexpr float kCloseInsetY = 70.f;

// A picture button; an unreadable picture gives a plain button of `fallback` size so the
// offer can still be taken.
engine::ControlButton* PictureButton(const char* image, engine::Size fallback) {
    engine::Sprite* background = engine::Sprite::create(image);
    if (!background) {
        background = engine::Sprite::create();
        background->setContentSize(fallback);
    }
    return engine::ControlButton::create(background);
}

}  // namespace

void CenterLayer::CreateQuickOfferButton() {
    auto* item = engine::MenuItemImage::create("ui_cat/load.png", "ui_cat/load.png",
                                               [this](engine::Ref*) { OpenQuickOffer(); });
    if (item)
        item->setName("btn_quickoffer");  // named like the layout's buttons, for the keys
    m_pQuickOfferButton = engine::Menu::create(item);
    if (!m_pQuickOfferButton)
        return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    m_pQuickOfferButton->setPosition(visible.width - kButtonRightInset, kButtonY);
    addChild(m_pQuickOfferButton, kQuickOfferButtonZOrder);
}

void CenterLayer::SetMenuTouchesEnabled(bool enabled) {
    for (engine::ControlButton* button : {m_pBtnStartGame, m_pBtnContinue, m_pBtnShop, m_pBtnCoin,
                                          m_pBtnGift, m_pBtnReward, m_pBtnHelp, m_pBtnSet})
        if (button)
            button->setTouchEnabled(enabled);
    if (m_pQuickOfferButton)
        m_pQuickOfferButton->setEnabled(enabled);
}

void CenterLayer::OpenQuickOffer() {
    if (m_pQuickOfferPanel)
        return;
    PlaySound(kSoundClick);
    engine::Sprite* panel = engine::Sprite::create("ui_cat/ui_popbgsmall.png");
    if (!panel) {
        panel = engine::Sprite::create();
        panel->setContentSize(engine::Size(520.f, 640.f));
    }
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Size size = panel->getContentSize();
    panel->setPosition(visible.width / 2, visible.height / 2);
    // A dim veil under the panel, so the menu behind it reads as out of reach.
    if (engine::Sprite* veil = engine::Sprite::create("ui_cat/dim.png")) {
        const engine::Size cell = veil->getContentSize();
        veil->setScale(visible.width / cell.width + 1.f, visible.height / cell.height + 1.f);
        veil->setPosition(size.width / 2, size.height / 2);
        panel->addChild(veil, -1);
    }

    for (int row = 0; row < kRowCount; ++row) {
        const float y = size.height * kRowHeights[row];
        if (engine::Sprite* icon = engine::Sprite::create(kRowIcons[row])) {
            icon->setPosition(size.width * 0.17f, y);
            panel->addChild(icon);
        }
        if (engine::LabelTTF* text = engine::LabelTTF::create(kRowTexts[row], "DPCarved", 30.f)) {
            text->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            text->setPosition(size.width * 0.255f, y);
            panel->addChild(text);
        }
        engine::ControlButton* buy = PictureButton("ui_cat/btn_buy.png", engine::Size(160, 70));
        buy->setName("btn_quickbuy" + std::to_string(row + 1));
        buy->setPosition(size.width * 0.68f, y);
        buy->addTargetWithActionForControlEvents(
            [this, row](engine::Ref*, engine::ControlEvent) { TakeQuickOffer(row); },
            engine::ControlEvent::TouchUpInside);
        panel->addChild(buy);
    }
    engine::ControlButton* close = PictureButton("ui_cat/btn_close.png", engine::Size(70, 70));
    close->setName("btn_quickclose");
    close->setPosition(size.width - kCloseInsetX, size.height - kCloseInsetY);
    close->addTargetWithActionForControlEvents(
        [this](engine::Ref*, engine::ControlEvent) { CloseQuickOffer(); },
        engine::ControlEvent::TouchUpInside);
    panel->addChild(close);

    addChild(panel, kPanelZOrder);
    m_pQuickOfferPanel = panel;
    SetMenuTouchesEnabled(false);
}

void CenterLayer::TakeQuickOffer(int row) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    switch (row) {
        case 0:
            record->setHammerCount(record->getHammerCount() + 1);
            break;
        case 1:
            record->setChangeColorCount(record->getChangeColorCount() + 1);
            break;
        case 2:
            record->setResetCount(record->getResetCount() + 1);
            break;
        case 3:
            record->setCurMoney(record->getCurMoney() + kQuickOfferCoins);
            break;
        default:
            return;
    }
    FreshLayers();
}

void CenterLayer::CloseQuickOffer() {
    if (!m_pQuickOfferPanel)
        return;
    PlaySound(kSoundClickPop);
    m_pQuickOfferPanel->removeFromParent();
    m_pQuickOfferPanel = nullptr;
    SetMenuTouchesEnabled(true);
}
