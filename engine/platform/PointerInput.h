// SPDX-License-Identifier: MIT
#pragma once
// One pointer (the left mouse button, a scripted tap, a key standing in for a finger)
// delivered under one touch id through the director's touch dispatcher, with scene
// locations from Director::convertToGL.

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/touch/Touch.h"

namespace engine {

class PointerInput {
public:
    /// `touchId` tells this pointer's touches from another's (the mouse is 0).
    explicit PointerInput(int touchId = 0) : m_touchId(touchId) {}
    ~PointerInput() { cancel(); }
    /// View points are pixels of the frame (Director::getFrameSize), origin top-left.
    void press(Vec2 viewPoint);
    void move(Vec2 viewPoint);
    void release(Vec2 viewPoint);
    /// Ends a touch in progress as cancelled (the window lost focus); nothing otherwise.
    void cancel();
    bool isDown() const { return bool(m_touch); }
    /// press then release at the same point.
    void tap(Vec2 viewPoint);

private:
    int m_touchId;
    RefPtr<Touch> m_touch;
};

}  // namespace engine
