#pragma once
// Small steps every layout-built layer repeats: creation, releasing bound members, and
// switching or prioritising buttons that may be unbound.

#include <initializer_list>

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

/// Drops the reference a bound member holds.
template <class T>
void ReleaseMember(T*& member) {
    if (member)
        member->release();
    member = nullptr;
}

inline void SetButtonsEnabled(std::initializer_list<engine::ControlButton*> buttons, bool on) {
    for (engine::ControlButton* button : buttons)
        if (button)
            button->setEnabled(on);
}

inline void SetButtonsPriority(std::initializer_list<engine::ControlButton*> buttons,
                               int priority) {
    for (engine::ControlButton* button : buttons)
        if (button)
            button->setTouchPriority(priority);
}
