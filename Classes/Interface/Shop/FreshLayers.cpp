// SPDX-License-Identifier: MIT
#include "FreshLayers.h"

#include "Common/GameTypes.h"
#include "ScreenEvents.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void FreshLayers() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // In this order: the menu, the coin shop, the game screen, the coin offer, and last the
    // reward dialog, which closes.
    for (int tag : {kTagCenterLayer, kTagCoinLayer, kTagTabbixLayer, kTagCoinShow, kTagGhostLayer})
        if (auto* layer = scene->getChildByTagAs<ScreenEvents>(tag))
            layer->RefreshAfterGrant();
}
