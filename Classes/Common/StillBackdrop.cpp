// SPDX-License-Identifier: MIT
#include "Common/StillBackdrop.h"

#include "engine/scene/Node.h"

// Cancels a dialog's movement for its backdrop child by placing it at the layout point minus the
// dialog's position: home y 640 under a dialog at y 1280 becomes -640. Call attach() before
// hold().
void StillBackdrop::attach(engine::Node* dialog) {
    // Reading the position again after hold() would record a shifted point as the home.
    if (dialog == m_dialog && m_backdrop)
        return;  // entering the stage again: the layout point is already known
    m_dialog = dialog;
    m_backdrop = nullptr;
    if (!dialog)
        return;
    for (engine::Node* child : dialog->getChildren()) {
        if (child->getName() == "backdrop") {
            m_backdrop = child;
            m_home = child->getPosition();
            return;
        }
    }
}

void StillBackdrop::hold() const {
    if (m_backdrop)
        m_backdrop->setPosition(m_home - m_dialog->getPosition());
}

bool StillBackdrop::isHeld() const {
    if (!m_backdrop)
        return true;
    const engine::Vec2 held = m_home - m_dialog->getPosition();
    const engine::Vec2 now = m_backdrop->getPosition();
    return now.x == held.x && now.y == held.y;
}
