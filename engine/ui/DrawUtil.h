// SPDX-License-Identifier: MIT
#pragma once
// Transform and tint arithmetic shared by the widgets' draw functions.

#include "engine/base/Types.h"

namespace engine {

/// `toWorld` with a move by (x, y) in local space applied first.
inline AffineTransform translated(const AffineTransform& toWorld, float x, float y) {
    AffineTransform move;
    move.tx = x;
    move.ty = y;
    return toWorld.concat(move);
}

/// The tint a node draws with: its colour, and its opacity as alpha.
inline Color4B tintOf(Color3B color, uint8_t opacity) {
    return Color4B(color.r, color.g, color.b, opacity);
}

}  // namespace engine
