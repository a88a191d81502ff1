#include "FreshLayers.h"

#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/CoinLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Shop/GhostLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void FreshLayers() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (auto* menu = scene->getChildByTagAs<CenterLayer>(kTagCenterLayer))
        menu->Update();
    if (auto* coinShop = scene->getChildByTagAs<CoinLayer>(kTagCoinLayer))
        coinShop->SwitchControl(true);
    if (auto* game = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer)) {
        game->SwitchControl(true);
        game->Update();
        game->ShowCoin(getTabbixDataMgr()->getCurMoney());
    }
    if (auto* coinOffer = scene->getChildByTagAs<CoinShowLayer>(kTagCoinShow))
        coinOffer->SwitchControl(true);
    if (auto* reward = scene->getChildByTagAs<GhostLayer>(kTagGhostLayer)) {
        reward->ReleaseOpener();
        scene->removeChild(reward);
    }
}
