#pragma once
// The help screen (scene tag 39): a static page with a close button.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"

class HelpLayer : public TabbixBaseLayer {
public:
    static HelpLayer* create();
    ~HelpLayer() override;
    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName,
                        engine::Node* node) override;
    engine::ControlHandler onResolveControlSelector(engine::Ref* target,
                                                    const std::string& selector) override;

    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    void SwitchControl(bool on) override;
    void OnClose(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* m_pBtnClose = nullptr;

protected:
    HelpLayer() = default;

private:
    DialogOpener m_opener;
};

using HelpLayerLoader = engine::NodeLoaderFor<HelpLayer>;
