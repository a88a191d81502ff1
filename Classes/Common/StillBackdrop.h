// SPDX-License-Identifier: MIT
#pragma once
// The result dialogs are full-screen layers that drop in from above (overshooting below
// their place) and leave upwards, and their dim backdrop is one of their children. Moved
// with them, it would leave a bright band of the game screen uncovered at the top while a
// dialog drops in. Held still, it dims the whole screen from the dialog's first frame.

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class StillBackdrop {
public:
    /// Takes the child of `dialog` named "backdrop" (the layouts' dim veil) and the point the
    /// layout gave it; neither is retained: the backdrop lives as long as its dialog. Without
    /// such a child, hold() does nothing.
    void attach(engine::Node* dialog);
    /// Puts the backdrop at its layout point on the screen, whatever the dialog's position.
    /// Call it whenever the dialog has moved: every frame after the actions, and at once
    /// where the dialog is placed.
    void hold() const;
    /// The backdrop is at its layout point on the screen (or there is none): hold() would
    /// change nothing.
    bool isHeld() const;

private:
    engine::Node* m_dialog = nullptr;
    engine::Node* m_backdrop = nullptr;
    engine::Vec2 m_home;
};
