// SPDX-License-Identifier: MIT
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Records a frame's draw calls as commands that can be compared, tested for covering an area and
// drawn again. Starting a frame empties the list; each call then adds one command with its scene
// bounds, unless it is seen to paint nothing. Comparison uses exact float equality, so even a tiny
// shift in a transform counts as a change.
bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameRect(const Rect& x, const Rect& y) {
    return x.origin == y.origin && x.size == y.size;
}

}  // namespace

bool DrawCommand::drawsSameAs(const DrawCommand& o) const {
    // The serial stands in for the pointer, which may dangle in a command kept from the frame
    // before. Bounds need no check, as they derive from the texture and the fields compared here.
    return kind == o.kind && textureSerial == o.textureSerial && tint == o.tint && size == o.size &&
           sameRect(source, o.source) && sameTransform(toWorld, o.toWorld);
}

bool DrawCommand::opaquelyCovers(const Rect& area) const {
    // Reads the texture itself, so call this only on commands recorded in the current frame.
    if (kind != Kind::Texture || !texture || !texture->isOpaque() || tint.a != 255)
        return false;
    // Without rotation, skew or mirroring the quad fills its bounds exactly; a turned quad would
    // leave bare corners inside them.
    if (toWorld.b != 0.f || toWorld.c != 0.f || toWorld.a <= 0.f || toWorld.d <= 0.f)
        return false;
    return bounds.minX() <= area.minX() && bounds.minY() <= area.minY() &&
           bounds.maxX() >= area.maxX() && bounds.maxY() >= area.maxY();
}

void DrawCommand::replay(Renderer& renderer) const {
    if (kind == Kind::Texture)
        renderer.drawTexture(texture, source, size, toWorld, tint);
    else
        renderer.fillRect(source, toWorld, tint);
}

void RecordingRenderer::beginFrame(Color4B color) {
    m_commands.clear();
    m_clear = color;
    m_draws = 0;
}

void RecordingRenderer::drawTexture(Texture* texture, const Rect& source, Size size,
                                    const AffineTransform& toWorld, Color4B tint) {
    // Counted before the early returns, so drawCount() includes calls that leave no command.
    ++m_draws;
    // What the backends would skip anyway leaves no trace, so it cannot count as a change.
    if (!texture || tint.a == 0 || size.width <= 0.f || size.height <= 0.f)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Texture;
    command.texture = texture;
    command.textureSerial = texture->serial();
    command.source = source;
    command.size = size;
    command.toWorld = toWorld;
    command.tint = tint;
    const Size pixels = texture->getContentSize();
    if (!texture->isOpaque() && source.origin == Vec2() && source.size == pixels) {
        // A whole image paints only as far as its visible pixels reach (a turned glow's
        // corners are bare); an image with none paints nothing at all.
        const VisibleOutline& outline = texture->visibleOutline();
        if (!outline.any)
            return;
        command.bounds = visibleBounds(outline, pixels, size, toWorld);
    } else {
        // The outline describes the whole image, so drawing a part of it uses the full quad.
        command.bounds = toWorld.applyToBounds(Rect(0.f, 0.f, size.width, size.height));
    }
    m_commands.push_back(command);
}

void RecordingRenderer::fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) {
    if (color.a == 0)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    // The rectangle travels in source and the colour in tint, where replay() reads them back.
    command.source = rect;
    command.toWorld = toWorld;
    command.tint = color;
    command.bounds = toWorld.applyToBounds(rect);
    m_commands.push_back(command);
}

}  // namespace engine
