// SPDX-License-Identifier: MIT
#pragma once
// Finding what a player would tap: nodes by name in drawing order.

#include <string>

#include "engine/base/Types.h"

namespace engine {

class Node;

/// The node named `name` under `root` (itself included) that is drawn last among those
/// visible in the tree, i.e. the topmost one on screen; null when there is none.
Node* findTopmostVisibleNamed(Node* root, const std::string& name);

/// The centre of `node`'s content in scene points.
Vec2 sceneCentreOf(const Node& node);

}  // namespace engine
