// SPDX-License-Identifier: MIT
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawUtil.h"

namespace engine {
namespace {

// One axis of the cut: the three source spans and the three drawn spans. When the content
// is smaller than the two corners together, the corners shrink in proportion.
struct Spans {
    float source[3];
    float drawn[3];
};

// For an image length of 30 with insets 10 and 10, content 50 draws spans of 10, 30 and 10.
// Content 10 gives a factor of 10 / 20, so the corners draw at 5 each and the middle vanishes.
Spans cutAxis(float imageLength, float startInset, float endInset, float contentLength) {
    // The start inset is served first and the end inset gets at most what remains, so the three
    // source spans are never negative and add up to the image length.
    float start = std::clamp(startInset, 0.f, imageLength);
    float end = std::clamp(endInset, 0.f, imageLength - start);
    Spans s{{start, imageLength - start - end, end}, {start, 0.f, end}};
    float corners = start + end;
    if (contentLength >= corners) {
        s.drawn[1] = contentLength - corners;
    } else if (corners > 0.f) {
        // A negative content length counts as 0, which makes all drawn spans 0.
        float k = std::max(0.f, contentLength) / corners;
        s.drawn[0] = start * k;
        s.drawn[2] = end * k;
    }
    return s;
}

}  // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite* Scale9Sprite::create(const std::string& imagePath, Insets insets) {
    auto* sprite = new Scale9Sprite();
    sprite->m_insets = insets;
    if (!sprite->setTexture(imagePath)) {
        // The sprite is not in the autorelease pool yet, so it can be deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::setTexture(const std::string& imagePath) {
    Texture* texture = TextureCache::instance().addImage(imagePath);  // logs when unreadable
    if (!texture)
        return false;
    // Only the first texture sets the content size; a later swap keeps the size in force. A failed
    // load returns earlier and leaves the old texture in place.
    bool first = !m_texture;
    m_texture = texture;
    if (first)
        setContentSize(texture->getContentSize());
    return true;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!m_texture || opacity == 0)
        return;
    Size content = getContentSize();
    Spans xs =
        cutAxis(float(m_texture->pixelsWide()), m_insets.left, m_insets.right, content.width);
    // Texture rows run from the top, node space from the bottom: the top inset is drawn last.
    Spans ys =
        cutAxis(float(m_texture->pixelsHigh()), m_insets.top, m_insets.bottom, content.height);
    Color4B tint = tintOf(getColor(), opacity);
    float sourceY = 0.f;
    // Rows are placed downwards from the content's top edge, while the source rectangle moves down
    // the image.
    float drawnTop = content.height;
    for (int row = 0; row < 3; ++row) {
        float drawnY = drawnTop - ys.drawn[row];
        float sourceX = 0.f, drawnX = 0.f;
        for (int col = 0; col < 3; ++col) {
            // Empty parts are skipped, but the running positions below still advance, so a zero
            // inset on one side does not displace the other parts.
            if (xs.source[col] > 0.f && ys.source[row] > 0.f && xs.drawn[col] > 0.f &&
                ys.drawn[row] > 0.f) {
                renderer.drawTexture(
                    m_texture.get(), Rect(sourceX, sourceY, xs.source[col], ys.source[row]),
                    Size(xs.drawn[col], ys.drawn[row]), translated(toWorld, drawnX, drawnY), tint);
            }
            sourceX += xs.source[col];
            drawnX += xs.drawn[col];
        }
        sourceY += ys.source[row];
        drawnTop = drawnY;
    }
}

}  // namespace engine
