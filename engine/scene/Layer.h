// SPDX-License-Identifier: MIT
#pragma once
// A full-screen node that can take touches.
//
// Two ways to receive touches, both dispatched by the director's TouchDispatcher:
//  - standard (multi-touch): `setTouchEnabled(true)`; the began/moved/ended sets arrive in
//    `onTouchesBegan` etc. after every targeted handler had its turn;
//  - targeted (single touch): `setTargetedTouch(priority, swallows)`, then `onTouchBegan`
//    claims a touch by returning true; a claimed touch goes on to moved/ended of this layer
//    and, when swallowed, reaches no later handler and no standard layer.
// Either registration is active only while the layer is running (between onEnter and
// onExit); settings made before take effect at onEnter.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Registers for targeted touches at `priority` (lower numbers are served first).
    void setTargetedTouch(int priority, bool swallows);
    /// Stops receiving targeted touches.
    void clearTargetedTouch();
    bool hasTargetedTouch() const { return m_targeted; }

    // TouchDelegate: targeted single touches. The defaults claim nothing.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Standard multi-touch sets.
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches) override;

protected:
    Layer();
    ~Layer() override;

private:
    void registerTouches();
    void unregisterTouches();
    bool m_touchEnabled = false;
    bool m_targeted = false;
    int m_targetedPriority = 0;
    bool m_swallows = false;
};

}  // namespace engine
