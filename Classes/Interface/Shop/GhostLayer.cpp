#include "GhostLayer.h"

#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/TabbixDataMgr.h"

GhostLayer* GhostLayer::create() {
    return InitAutoreleased(new GhostLayer());
}

GhostLayer::~GhostLayer() {
    ReleaseMember(m_pBtnReback1);
    ReleaseMember(m_pBtnClose1);
}

bool GhostLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                engine::Node* node) {
    if (target != this)
        return false;
    if (memberName == "btn_reback1")
        return TABBIX_BIND(m_pBtnReback1, engine::ControlButton, node);
    if (memberName == "btn_close1")
        return TABBIX_BIND(m_pBtnClose1, engine::ControlButton, node);
    return false;
}

engine::ControlHandler GhostLayer::onResolveControlSelector(engine::Ref* target,
                                                            const std::string& selector) {
    if (target != this)
        return {};
    if (selector == "on_reback1")
        return Handler(this, &GhostLayer::OnGetAward);
    if (selector == "on_close1")
        return Handler(this, &GhostLayer::OnClose);
    return {};
}

void GhostLayer::onEnter() {
    SetButtonsPriority({m_pBtnReback1, m_pBtnClose1}, -1);
    TabbixBaseLayer::onEnter();
}

void GhostLayer::SwitchControl(bool on) {
    SetButtonsEnabled({m_pBtnReback1}, on);
}

// The refresh that follows the grant re-enables the opener and removes this dialog.
void GhostLayer::OnGetAward(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(record->getCurMoney() + kGrantCoins);
    FreshLayers();
}

void GhostLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    removeFromParent();
}
