// SPDX-License-Identifier: MIT
#include "CoinShowLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "ScreenEvents.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// Grants coins or closes the offer, and reports either event to the screen that m_nMode points to.
// That screen is looked up by tag in the running scene and called through ScreenEvents, so a
// missing one is skipped. SetMode and SetOpener therefore have to be called before a button is
// pressed.
CoinShowLayer* CoinShowLayer::create() {
    return InitAutoreleased(new CoinShowLayer());
}

const LayoutTable* CoinShowLayer::GetLayoutTable() const {
    // Only "btn_reback" is switched, so SwitchControl leaves "btn_close" alone.
    static const LayoutTable table{
        {
            {"btn_reback", &CoinShowLayer::m_pBtnReback, kTouchFirst | kSwitched},
            {"btn_close", &CoinShowLayer::m_pBtnClose, kTouchFirst},
        },
        {
            {"on_reback", &CoinShowLayer::OnGetAward},
            {"on_close", &CoinShowLayer::OnClose},
        }};
    return &table;
}

void CoinShowLayer::OnGetAward(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    // The record is updated before anyone is told, so the handlers called next can already read
    // the new total.
    record->setCurMoney(record->getCurMoney() + kGrantCoins);
    if (m_nMode == kModeFromFail)
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            if (auto* fail = scene->getChildByTagAs<ScreenEvents>(kTagGameFail))
                fail->OnCoinOfferTaken();
    FreshLayers();
}

void CoinShowLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        if (m_nMode == kModeFromFail) {
            if (auto* fail = scene->getChildByTagAs<ScreenEvents>(kTagGameFail))
                fail->OnCoinOfferClosed();
        } else if (m_nMode == kModeLevelStart) {
            if (auto* game = scene->getChildByTagAs<ScreenEvents>(kTagTabbixLayer))
                game->OnLevelStartOfferClosed();
        }
    }
    // Comes last because removal may free this object; the callbacks above run while the offer is
    // still in the scene.
    removeFromParent();
}
