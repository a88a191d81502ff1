// SPDX-License-Identifier: MIT
#pragma once
// One finger (or the left mouse button). Locations are in scene points, origin bottom-left;
// `getLocationInView` is the window point it came from (origin top-left, view pixels).

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location, Vec2 viewLocation)
        : m_id(id), m_location(location), m_start(location), m_view(viewLocation) {}
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getLocationInView() const { return m_view; }
    void moveTo(Vec2 location, Vec2 viewLocation) {
        m_location = location;
        m_view = viewLocation;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_start;
    Vec2 m_view;
};

/// What the touch dispatcher calls. Targeted handlers get single touches, standard ones
/// get the sets. Both default to doing nothing.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace engine
