// SPDX-License-Identifier: MIT
#pragma once
// The help screen (scene tag 39): a static page with a close button.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"

class HelpLayer : public TabbixBaseLayer {
public:
    static HelpLayer* create();

    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    void OnClose(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* m_pBtnClose = nullptr;

protected:
    HelpLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    DialogOpener m_opener;
};

using HelpLayerLoader = engine::NodeLoaderFor<HelpLayer>;
