// SPDX-License-Identifier: MIT
#pragma once
// The pause dialog (scene tag 40, z 100). Over the main menu it asks whether to quit; over
// a game it asks whether to leave the level. On entering the stage it records the game in
// progress (or the result on screen) and holds every touch below it.

#include "TabbixBaseLayer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelTTF.h"

class PauseLayer : public TabbixBaseLayer {
public:
    static PauseLayer* create();
    void onEnter() override;
    void onExit() override;

    /// 0: text 145 (leave the level); 1: text 146 (quit); other values change nothing.
    void ShowWords(int which);
    void OnOk(engine::Ref* sender, engine::ControlEvent event);
    void OnCancel(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* m_pBtnOk = nullptr;
    engine::ControlButton* m_pBtnCancel = nullptr;
    engine::LabelTTF* m_pTtfWords = nullptr;

protected:
    PauseLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    void RecordWhatIsOnScreen();
};

using PauseLayerLoader = engine::NodeLoaderFor<PauseLayer>;
