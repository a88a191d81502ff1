// SPDX-License-Identifier: MIT
#pragma once
// The overlay of the leftover bonus on the game screen (the screen's child with tag 34,
// z-order 6), built from the layout file "AwardScore" under the loader name
// "AwardScoreLayer". It has no buttons.

#include "TabbixBaseLayer.h"
#include "engine/ui/LabelBMFont.h"

class AwardScoreLayer : public TabbixBaseLayer {
public:
    static AwardScoreLayer* create();

    /// "bmf_scoe" shows `score` in decimal; nothing while it is unbound.
    void SetScore(int score);

    engine::LabelBMFont* m_pBmfScoe = nullptr;

protected:
    AwardScoreLayer() = default;
    const LayoutTable* GetLayoutTable() const override;
};

using AwardScoreLoader = engine::NodeLoaderFor<AwardScoreLayer>;
