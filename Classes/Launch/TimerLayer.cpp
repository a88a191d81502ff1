// SPDX-License-Identifier: MIT
#include "Launch/TimerLayer.h"

#include <memory>

#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Tabbix/PauseLayer.h"
#include "TabbixBaseLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kPauseTimer = "StartPauseBtnCallbck";
constexpr const char* kSheetTimer = "AddQueuedSheet";
constexpr float kPauseDelay = 0.1f;

// Sheet description, then its image: the tiles' frames and the effects' frames.
constexpr const char* kSpriteSheets[][2] = {
    {"ui_cat/cat/red/red.plist", "ui_cat/cat/red/red.png"},
    {"ui_cat/cat/yellow/yellow.plist", "ui_cat/cat/yellow/yellow.png"},
    {"ui_cat/cat/blue/blue.plist", "ui_cat/cat/blue/blue.png"},
    {"ui_cat/cat/green/green.plist", "ui_cat/cat/green/green.png"},
    {"ui_cat/cat/purple/purple.plist", "ui_cat/cat/purple/purple.png"},
    {"effect/destroy_effect.plist", "effect/destroy_effect.png"},
    {"ui_cat/wait/waitting.plist", "ui_cat/wait/waitting.png"},
};

}  // namespace

TimerLayer* TimerLayer::create() {
    auto* layer = new TimerLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TimerLayer::init() {
    if (!engine::Layer::init())
        return false;
    m_nLeftSeconds = 0;
    m_pFrameCache = nullptr;
    return true;
}

void TimerLayer::onEnter() {
    engine::Layer::onEnter();
    m_pFrameCache = &engine::SpriteFrameCache::instance();
    // The menu shows none of these: they are added one a frame after the first frame, so
    // that the menu is on the screen sooner. A frame asked for before then adds them all.
    for (const auto& sheet : kSpriteSheets)
        m_pFrameCache->queueSpriteFramesWithFile(sheet[0], sheet[1]);
    auto ticks = std::make_shared<int>(0);
    schedule(
        kSheetTimer,
        [this, ticks](float) {
            if (++*ticks > 1 && !m_pFrameCache->addNextQueuedSheet())
                unschedule(kSheetTimer);
        },
        0.f);
}

void TimerLayer::StartPauseBtn() {
    schedule(
        kPauseTimer, [this](float dt) { StartPauseBtnCallbck(dt); }, kPauseDelay);
}

void TimerLayer::StartPauseBtnCallbck(float dt) {
    (void)dt;
    unschedule(kPauseTimer);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto* pause = scene->getChildByTagAs<PauseLayer>(kTagPauseLayer);
    if (!pause) {
        pause = OpenLayer<PauseLayer>("PauseLayer", "PauseLayer", 100, kTagPauseLayer);
        if (!pause)
            return;
    }
    const bool overMenu = scene->getChildByTagAs<CenterLayer>(kTagCenterLayer) != nullptr;
    pause->ShowWords(overMenu ? 1 : 0);
}
