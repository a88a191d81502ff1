#include "HelpLayer.h"

#include "Common/LayerUtil.h"

HelpLayer* HelpLayer::create() {
    return InitAutoreleased(new HelpLayer());
}

HelpLayer::~HelpLayer() {
    ReleaseMember(m_pBtnClose);
}

bool HelpLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                               engine::Node* node) {
    if (target != this)
        return false;
    if (memberName == "btn_close")
        return TABBIX_BIND(m_pBtnClose, engine::ControlButton, node);
    return false;
}

engine::ControlHandler HelpLayer::onResolveControlSelector(engine::Ref* target,
                                                           const std::string& selector) {
    if (target == this && selector == "on_close")
        return Handler(this, &HelpLayer::OnClose);
    return {};
}

void HelpLayer::onEnter() {
    SetButtonsPriority({m_pBtnClose}, -1);
    TabbixBaseLayer::onEnter();
}

void HelpLayer::SwitchControl(bool on) {
    SetButtonsEnabled({m_pBtnClose}, on);
}

void HelpLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    removeFromParent();
}
