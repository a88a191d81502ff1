// SPDX-License-Identifier: MIT
#include "HelpLayer.h"

#include "Common/LayerUtil.h"

// Binds the layout's close button to OnClose, which releases the opener before removeFromParent,
// since leaving the parent may destroy this layer and m_opener with it.
HelpLayer* HelpLayer::create() {
    return InitAutoreleased(new HelpLayer());
}

const LayoutTable* HelpLayer::GetLayoutTable() const {
    static const LayoutTable table{
        {{"btn_close", &HelpLayer::m_pBtnClose, kTouchFirst | kSwitched}},
        {{"on_close", &HelpLayer::OnClose}}};
    return &table;
}

void HelpLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    removeFromParent();
}
