// SPDX-License-Identifier: MIT
#pragma once
// Small steps every layout-built layer repeats: its sounds, its creation, and a button
// handler for a button the layer makes itself (layout buttons are bound from the layer's
// LayoutTable).

#include "engine/audio/Audio.h"
#include "engine/ui/ControlButton.h"

constexpr const char* kSoundClick = "sounds/click.mp3";
constexpr const char* kSoundClickPop = "sounds/e_clickpop.mp3";

inline void PlaySound(const char* path) {
    engine::Audio::instance().playEffect(path);
}

/// Runs the init of a new object and autoreleases it; null (and the object destroyed)
/// when init fails. Called from each class's create(), where the constructor is visible:
///   return InitAutoreleased(new CenterLayer());
template <class T>
T* InitAutoreleased(T* object) {
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// A button handler that calls `method` on `layer`.
template <class L>
engine::ControlHandler Handler(L* layer, void (L::*method)(engine::Ref*, engine::ControlEvent)) {
    return [layer, method](engine::Ref* sender, engine::ControlEvent event) {
        (layer->*method)(sender, event);
    };
}
