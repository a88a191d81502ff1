// SPDX-License-Identifier: MIT
#pragma once
// The coin offer (scene tag 36): "on_reback" grants 218 coins, "on_close" closes it. Its
// mode says who opened it: 0 the menu or a tool button, 2 the level-failed dialog, 3 the
// game screen as a level starts; closing then resumes that flow.

#include "Common/DialogOpener.h"
#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"

class CoinShowLayer : public TabbixBaseLayer {
public:
    enum Mode { kModeDefault = 0, kModeFromFail = 2, kModeLevelStart = 3 };
    static constexpr int kGrantCoins = 218;

    static CoinShowLayer* create();

    /// The layer to re-enable on close (kept alive until then).
    void SetOpener(TabbixBaseLayer* opener) { m_opener.Set(opener); }
    TabbixBaseLayer* GetOpener() const { return m_opener.Get(); }
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }

    void OnGetAward(engine::Ref* sender, engine::ControlEvent event);
    void OnClose(engine::Ref* sender, engine::ControlEvent event);
    /// After a grant: the buttons are on again.
    void RefreshAfterGrant() override { SwitchControl(true); }

    engine::ControlButton* m_pBtnReback = nullptr;
    engine::ControlButton* m_pBtnClose = nullptr;

protected:
    CoinShowLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    DialogOpener m_opener;
    int m_nMode = kModeDefault;
};

using CoinShowLayerLoader = engine::NodeLoaderFor<CoinShowLayer>;
