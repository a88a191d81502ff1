// SPDX-License-Identifier: MIT
#include "engine/ui/LabelTTF.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawUtil.h"
#include "engine/ui/TtfFontCache.h"

namespace engine {
namespace {

// A glyph costs the square of its size: past the height of the design area no screen
// shows it, and a layout asking for more (30720 took over 2 GB) is drawn at this size.
float boundedFontSize(float size) {
    const float highest = Director::instance().getDesignResolution().height;
    if (std::isnan(size))
        return 1.f;
    if (size <= highest)
        return size;  // also every size below 1, which draws at 1
    log("label: font size %g is past the %g of the design area; drawn at %g", double(size),
        double(highest), double(highest));
    return highest;
}

// The largest text surface a label renders: a few times the design area. Larger would
// only be scaled down again, at hundreds of megabytes on the way.
double highestSurfacePixels() {
    const Size design = Director::instance().getDesignResolution();
    return 8.0 * double(design.width) * double(design.height);
}

int pixelSizeOf(float fontSize) {
    return std::max(1, int(std::lround(std::max(1.f, fontSize))));
}

/// False (with a log line) when the text's surface would be larger than a few design areas.
bool fitsSurface(TTF_Font* font, const std::string& text, Size box, int pixelSize, bool wrapped) {
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
        return true;  // the renderer says what is wrong
    // Wrapped, every line is at most the wrap width wide: the surface holds the text's
    // whole width once, plus up to one wrap width per line break.
    double pixels = double(width) * double(height);
    if (wrapped) {
        const double wrap = box.width > 0.f ? double(box.width) : double(width);
        const auto breaks = double(std::count(text.begin(), text.end(), '\n'));
        pixels = (double(width) + wrap * (breaks + 1.0)) * double(height);
    }
    if (pixels <= highestSurfacePixels())
        return true;
    log("label: a text of %zu bytes at size %d would need %.0f pixels; it is not drawn",
        text.size(), pixelSize, pixels);
    return false;
}

int wrappedAlignOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

LabelTTF::LabelTTF() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextAlignment alignment) {
    auto* label = new LabelTTF();
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = boundedFontSize(fontSize);
    label->m_dimensions = dimensions;
    label->m_alignment = alignment;
    label->markDirty();
    label->autorelease();
    return label;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    markDirty();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName)
        return;
    m_fontName = fontName;
    markDirty();
}

void LabelTTF::setFontSize(float size) {
    size = boundedFontSize(size);
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    markDirty();
}

void LabelTTF::setDimensions(Size dimensions) {
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    markDirty();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    markDirty();
}

// The content size is known without rendering where it can be (a full box, or one measured
// line), so a text that changes several times between two frames is rendered once, when it
// is drawn. A box dimension of 0 takes the text's own extent on that axis.
void LabelTTF::markDirty() {
    m_dirty = true;
    if (m_dimensions.width > 0.f && m_dimensions.height > 0.f) {
        setContentSize(m_dimensions);
        return;
    }
    if (m_text.empty()) {
        setContentSize(m_dimensions);
        return;
    }
    if (m_dimensions.width > 0.f || m_text.find('\n') != std::string::npos) {
        refresh();  // several lines: only the rendered surface knows its height
        return;
    }
    TTF_Font* font = ttfFontFor(m_fontName, pixelSizeOf(m_fontSize));
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, m_text.c_str(), &w, &h) != 0) {
        setContentSize(m_dimensions);
        return;
    }
    setContentSize(boxAround(Size(float(w), float(h))));
}

Size LabelTTF::boxAround(Size text) const {
    return Size(m_dimensions.width > 0.f ? m_dimensions.width : text.width,
                m_dimensions.height > 0.f ? m_dimensions.height : text.height);
}

void LabelTTF::refresh() {
    if (!m_dirty)
        return;
    m_dirty = false;
    m_texture = nullptr;
    if (m_text.empty())
        return;
    TTF_Font* font = ttfFontFor(m_fontName, pixelSizeOf(m_fontSize));
    if (!font)
        return;  // logged once by the font cache

    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    bool wrapped = m_dimensions.width > 0.f || m_text.find('\n') != std::string::npos;
    if (!fitsSurface(font, m_text, m_dimensions, pixelSizeOf(m_fontSize), wrapped))
        return;
    if (wrapped) {
        TTF_SetFontWrappedAlign(font, wrappedAlignOf(m_alignment));
        auto wrapLength = Uint32(std::max(0.f, m_dimensions.width));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), white, wrapLength);
    } else {
        surface = TTF_RenderUTF8_Blended(font, m_text.c_str(), white);
    }
    if (!surface) {
        log("label: cannot render text in font '%s': %s", m_fontName.c_str(), TTF_GetError());
        return;
    }
    m_texture = Texture::createWithSurface(surface, "label");
    ++m_renders;
    if (m_texture)
        setContentSize(boxAround(m_texture->getContentSize()));
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    refresh();
    if (!m_texture || opacity == 0)
        return;
    // Inside a box the text sits at the top, aligned horizontally, cut at the box.
    Size box = getContentSize();
    float w = std::min(float(m_texture->pixelsWide()), box.width);
    float h = std::min(float(m_texture->pixelsHigh()), box.height);
    float x = 0.f;
    if (m_alignment == TextAlignment::Center)
        x = (box.width - w) * 0.5f;
    else if (m_alignment == TextAlignment::Right)
        x = box.width - w;
    float y = box.height - h;
    renderer.drawTexture(m_texture.get(), Rect(0.f, 0.f, w, h), Size(w, h),
                         translated(toWorld, x, y), tintOf(getColor(), opacity));
}

}  // namespace engine
