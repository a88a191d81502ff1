// SPDX-License-Identifier: MIT
#pragma once
// The reward dialog (scene tag 38): "on_reback1" grants 6 coins (the refresh that follows
// closes the dialog), "on_close1" closes it.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"

class GhostLayer : public TabbixBaseLayer {
public:
    static constexpr int kGrantCoins = 6;

    static GhostLayer* create();

    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    /// Re-enables the opener and forgets it (the refresh after the grant).
    void ReleaseOpener() { m_opener.Release(); }
    /// Closes the dialog: the opener is re-enabled and the dialog leaves the scene.
    void RefreshAfterGrant() override {
        ReleaseOpener();
        removeFromParent();
    }
    void OnGetAward(engine::Ref* sender, engine::ControlEvent event);
    void OnClose(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* m_pBtnReback1 = nullptr;
    engine::ControlButton* m_pBtnClose1 = nullptr;

protected:
    GhostLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    DialogOpener m_opener;
};

using GhostLayerLoader = engine::NodeLoaderFor<GhostLayer>;
