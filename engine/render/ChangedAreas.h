// SPDX-License-Identifier: MIT
#pragma once
// Which pixels of a kept frame must be drawn again to show the next frame. Two recorded
// frames are matched command by command, in order, two commands matching when they draw the
// same pixels; a command without a partner in the other frame (new, gone, moved, re-tinted,
// another texture) marks its bounds, old and new. Any pixel outside every marked area is
// drawn by matched commands, painting the same pixels in the same order in both frames, so
// it keeps its colour.

#include <functional>
#include <vector>

#include "engine/render/DisplayList.h"
#include "engine/render/PixelRect.h"

namespace engine {

/// Maps a scene rectangle to the target pixels drawing inside it can change (clipped to
/// the target; empty when it lies outside).
using PixelMapping = std::function<PixelRect(const Rect& scene)>;

/// Whether two recorded commands draw the same pixels on the target.
using SamePixels = std::function<bool(const DrawCommand& a, const DrawCommand& b)>;

/// The areas (a few rectangles, disjoint) to redraw so that a target showing `before`
/// shows `after`; empty when the frames draw the same pixels. Commands match by `same`
/// (none: when equal, DrawCommand::drawsSameAs).
std::vector<PixelRect> changedAreas(const std::vector<DrawCommand>& before,
                                    const std::vector<DrawCommand>& after,
                                    const PixelMapping& toPixels, const SamePixels& same = nullptr);

/// Adds `rect` to a set of disjoint rectangles: merged with those it overlaps or nearly
/// touches where the union wastes little, else kept to its parts outside them; then keeps
/// at most `most` rectangles by merging the pair that grows least.
void addArea(std::vector<PixelRect>& areas, PixelRect rect, size_t most);

}  // namespace engine
