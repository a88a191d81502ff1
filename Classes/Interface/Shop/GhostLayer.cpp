// SPDX-License-Identifier: MIT
#include "GhostLayer.h"

#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/TabbixDataMgr.h"

// Pays out a fixed number of coins or just closes, and both ways release the opener before the
// dialog leaves its parent. After a grant this happens indirectly: FreshLayers finds the dialog by
// tag and calls its RefreshAfterGrant.
GhostLayer* GhostLayer::create() {
    return InitAutoreleased(new GhostLayer());
}

const LayoutTable* GhostLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {
            {"btn_reback1", &GhostLayer::m_pBtnReback1, kTouchFirst | kSwitched},
            {"btn_close1", &GhostLayer::m_pBtnClose1, kTouchFirst},
        },
        {
            {"on_reback1", &GhostLayer::OnGetAward},
            {"on_close1", &GhostLayer::OnClose},
        }};
    return &table;
}

// The refresh that follows the grant re-enables the opener and removes this dialog.
void GhostLayer::OnGetAward(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(record->getCurMoney() + kGrantCoins);
    // Keep this last: the dialog may be gone when it returns, so no member may be used afterwards.
    FreshLayers();
}

void GhostLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    removeFromParent();
}
