// SPDX-License-Identifier: MIT
#include "engine/ui/ClippingRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawUtil.h"

namespace engine {
namespace {

// Trims quads to a clip rectangle before passing them to the target renderer. Both draw calls take
// the same path: an unrotated quad is cut in local space by cutToClip() and dropped if nothing
// remains, while any other is passed on whole when its world bounds overlap the clip.
bool unrotated(const AffineTransform& m) {
    // Zero scales are excluded because cutToClip() divides by m.a and m.d.
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a != 0.f && m.d != 0.f;
}

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

bool ClippingRenderer::cutToClip(const Rect& local, const AffineTransform& m, const Rect& clip,
                                 Rect& inside) {
    // The clip's edges brought back into local space (a negative scale swaps them).
    float u0 = (clip.minX() - m.tx) / m.a, u1 = (clip.maxX() - m.tx) / m.a;
    float v0 = (clip.minY() - m.ty) / m.d, v1 = (clip.maxY() - m.ty) / m.d;
    // With m.a = 2, m.tx = 10 and a clip from x 50 to 110, u0 is 20 and u1 is 50, so a local span
    // of 0 to 100 is cut to 20 to 50.
    float left = std::max(local.minX(), std::min(u0, u1));
    float right = std::min(local.maxX(), std::max(u0, u1));
    float bottom = std::max(local.minY(), std::min(v0, v1));
    float top = std::min(local.maxY(), std::max(v0, v1));
    if (right <= left || top <= bottom)
        return false;
    inside = Rect(left, bottom, right - left, top - bottom);
    return true;
}

void ClippingRenderer::drawTexture(Texture* texture, const Rect& source, Size size,
                                   const AffineTransform& toWorld, Color4B tint) {
    Rect quad(0.f, 0.f, size.width, size.height);
    // Must come before the divisions by the size below.
    if (size.width <= 0.f || size.height <= 0.f)
        return;
    if (!unrotated(toWorld)) {
        if (overlaps(toWorld.applyToBounds(quad), m_clip))
            m_target.drawTexture(texture, source, size, toWorld, tint);
        return;
    }
    Rect inside;
    if (!cutToClip(quad, toWorld, m_clip, inside))
        return;
    // Source rows run from the top while local y runs from the bottom.
    float kx = source.size.width / size.width, ky = source.size.height / size.height;
    // For a 64x64 source drawn at 32x32, kx and ky are 2. If the top 8 points are cut,
    // inside.maxY() is 24, so the source starts 16 rows further down and is 48 high.
    Rect cutSource(source.minX() + inside.minX() * kx,
                   source.minY() + (size.height - inside.maxY()) * ky, inside.size.width * kx,
                   inside.size.height * ky);
    // A size carries no origin, so the corner of the cut goes into the transform.
    m_target.drawTexture(texture, cutSource, inside.size,
                         translated(toWorld, inside.minX(), inside.minY()), tint);
}

void ClippingRenderer::fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) {
    if (!unrotated(toWorld)) {
        if (overlaps(toWorld.applyToBounds(rect), m_clip))
            m_target.fillRect(rect, toWorld, color);
        return;
    }
    Rect inside;
    if (cutToClip(rect, toWorld, m_clip, inside))
        m_target.fillRect(inside, toWorld, color);
}

}  // namespace engine
