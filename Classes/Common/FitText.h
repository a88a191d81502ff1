// SPDX-License-Identifier: MIT
#pragma once
// Numbers that grow with the player's stock (seven-digit coins, a tool count of 100 or
// more) must stay inside the frame or badge drawn for a short one.

#include <algorithm>

#include "engine/scene/Node.h"

/// Shows `label` at `scale`, or uniformly smaller when its text would be wider than `room`
/// points at that scale. Call it after every change of the text.
inline void FitLabelWidth(engine::Node* label, float room, float scale) {
    if (!label)
        return;
    const float width = label->getContentSize().width * scale;
    label->setScale(width > room && width > 0.f ? scale * room / width : scale);
}
