// SPDX-License-Identifier: MIT
#pragma once
// What the keyboard can reach on screen: the topmost screen, the buttons on it that a tap
// would press, the one a player most likely wants first, and its close or cancel button.
// Only looks; pressing is a tap through the touch path (KeyboardPlay).

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class TabbixBaseLayer;

/// The scene's child drawn last among the visible screens and dialogs of the game (the
/// root layer and the key overlay are no screens); null when there is none.
TabbixBaseLayer* TopmostScreen(engine::Scene* scene);

/// The buttons and menu items under `screen` that a tap at their centre would press now
/// (visible, enabled, taking touches, inside the window and inside their list's viewport),
/// in reading order: top to bottom, then left to right.
std::vector<engine::Node*> FocusableButtons(engine::Node* screen);

/// Where the focus starts among `buttons`: Next on the passed dialog, retry on the failed
/// one, OK on the pause dialog, the take button of an offer, Continue (or New Game) on the
/// menu; else the first. 0 for an empty list.
size_t PreferredFocus(const std::vector<engine::Node*>& buttons);

/// The close or cancel button among `buttons`, that of a window or panel opened inside the
/// screen first; null when none.
engine::Node* CloseButton(const std::vector<engine::Node*>& buttons);

/// `node`'s content rectangle in scene points (its axis-aligned bounds).
engine::Rect SceneBoundsOf(const engine::Node& node);
