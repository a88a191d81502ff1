// SPDX-License-Identifier: MIT
#include "Launch/AppDelegate.h"

#include "Common/GameConstants.h"
#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Keys/KeyboardPlay.h"
#include "Launch/GameScreens.h"
#include "Launch/TimerLayer.h"
#include "TabbixBaseLayer.h"
#include "User/Item.h"
#include "User/PStringData.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutImages.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace {

// The gift grant lives from launch to the end of the process; a second launch in the
// same process (tests) keeps the one already registered.
void CreateItemSingleton() {
    static Item* item = nullptr;
    if (!item && !CSingleton<Item>::Exists())
        item = new Item();
}

}  // namespace

AppDelegate::AppDelegate() : m_keyboard(std::make_unique<KeyboardPlay>(TabbixNativePauseRequest)) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillOpenWindow() {
    engine::TextureCache::instance().prefetch(engine::layoutImageFiles("CenterLayer"));
}

bool AppDelegate::applicationDidFinishLaunching() {
    getPStringData()->LoadConf();
    CreateItemSingleton();
    RegisterGameScreens();

    auto& director = engine::Director::instance();
    director.setDesignResolution(engine::Size(kDesignWidth, kDesignHeight));
    director.setDisplayStats(false);
    // The board's deep purple: where the window's shape differs from the design's, the
    // bars around the game read as part of it.
    director.setClearColor(engine::Color4B(47, 37, 76, 255));
    director.setAnimationInterval(1.0 / 60.0);

    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return true;
    director.runWithScene(scene);

    if (TimerLayer* root = TimerLayer::create())
        scene->addChild(root, 0, kTagTimerLayer);
    OpenLayer<CenterLayer>("CenterLayer", "CenterLayer", 1, kTagCenterLayer);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Audio::instance().pauseBackgroundMusic();
    engine::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    engine::Audio::instance().resumeBackgroundMusic();
}

void AppDelegate::applicationDidRequestPause() {
    TabbixNativePauseRequest();
}

void AppDelegate::applicationDidPressKey(engine::Key key) {
    m_keyboard->onKey(key);
}

void TabbixNativePauseRequest() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (auto* root = scene->getChildByTagAs<TimerLayer>(kTagTimerLayer))
        root->StartPauseBtn();
}
