// SPDX-License-Identifier: MIT
#pragma once
// The board cursor and the focus ring: one node on top of every screen that draws a
// rounded-looking frame of the game's colours (a cream ring in a cocoa outline) around one
// rectangle of the scene. It asks its owner where the ring goes each frame, so a ring on a
// dialog that is still sliding in follows it. It is made on the first key press only, so
// a session without keys never draws it.

#include <functional>

#include "engine/scene/Node.h"

class KeyFocusOverlay : public engine::Node {
public:
    /// Asked every frame: fills in the ring's rectangle (scene points) and returns true,
    /// or returns false to hide it.
    using Placement = std::function<bool(engine::Rect& ring)>;

    static KeyFocusOverlay* create();
    void setPlacement(Placement placement) { m_placement = std::move(placement); }
    bool isRingShown() const { return m_shown; }
    engine::Rect ringRect() const { return m_ring; }
    /// Asks for the placement now (a key moved the ring) instead of at the next frame.
    void refresh();

    void update(float dt) override;
    /// The ring moves only with what moves it (a key, a tap, a sliding dialog), all of
    /// which bring frames of their own: the update never needs a frame for itself.
    double secondsUntilUpdateWanted() const override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
              uint8_t opacity) override;

private:
    KeyFocusOverlay() = default;
    Placement m_placement;
    engine::Rect m_ring;
    bool m_shown = false;
};
