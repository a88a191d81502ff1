// SPDX-License-Identifier: MIT
#pragma once
// A renderer that cuts what is drawn through it to a rectangle of the scene, then hands it
// to another renderer: how a table view keeps its cells inside the viewport without a
// scissor in the backend. Quads that are not rotated are cut exactly (their source rectangle
// shrinks with them); rotated quads are drawn whole unless they lie entirely outside.

#include "engine/render/Renderer.h"

namespace engine {

class ClippingRenderer : public Renderer {
public:
    /// `clip` is in scene points. `target` must outlive this object.
    ClippingRenderer(Renderer& target, const Rect& clip) : m_target(target), m_clip(clip) {}

    void beginFrame(Color4B color) override { m_target.beginFrame(color); }
    void endFrame() override { m_target.endFrame(); }
    void drawTexture(Texture* texture, const Rect& source, Size size,
                     const AffineTransform& toWorld, Color4B tint) override;
    void fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) override;
    int drawCount() const override { return m_target.drawCount(); }

    /// The part of a local rectangle that an unrotated `toWorld` maps inside `clip`, in
    /// local space; false when nothing of it is inside.
    static bool cutToClip(const Rect& local, const AffineTransform& toWorld, const Rect& clip,
                          Rect& inside);

private:
    Renderer& m_target;
    Rect m_clip;
};

}  // namespace engine
