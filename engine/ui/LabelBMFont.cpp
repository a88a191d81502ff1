// SPDX-License-Identifier: MIT
#include "engine/ui/LabelBMFont.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/DrawUtil.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

using Line = std::vector<uint32_t>;

// Width of a line as laid out: the pen after the last advance, or the right edge of the
// last glyph when that reaches further.
float lineWidthOf(const BMFont& font, const Line& line) {
    // The previous code point 0 means that no glyph has been placed yet, so the first glyph gets
    // no kerning.
    float pen = 0.f, right = 0.f;
    uint32_t previous = 0;
    for (uint32_t cp : line) {
        // A character without a glyph leaves both the pen and the previous character alone, so
        // kerning applies between the two glyphs that end up side by side. The drawing loop in
        // relayout() must skip in the same way, or lines would be aligned by a wrong width.
        const BMGlyph* g = font.glyph(cp);
        if (!g)
            continue;
        if (previous)
            pen += font.kerning(previous, cp);
        // A glyph may be wider than its advance. With xoffset 1, width 12 and xadvance 10, a
        // single glyph ends at 13 while the pen stops at 10, so the line is 13 wide.
        right = std::max(right, pen + g->xoffset + g->source.size.width);
        pen += g->xadvance;
        previous = cp;
    }
    return std::max(pen, right);
}

// Splits at newlines, then (with a line width) wraps greedily at spaces; a word longer than
// the width keeps a line of its own.
std::vector<Line> breakLines(const BMFont& font, const std::vector<uint32_t>& text,
                             float lineWidth) {
    // Starting with one line means that text without a newline still gives a line, and two
    // newlines in a row give an empty line between them.
    std::vector<Line> hardLines(1);
    for (uint32_t cp : text) {
        if (cp == '\n')
            hardLines.emplace_back();
        else
            hardLines.back().push_back(cp);
    }
    if (lineWidth <= 0.f)
        return hardLines;

    std::vector<Line> lines;
    for (const Line& hard : hardLines) {
        Line current;
        size_t i = 0;
        while (i < hard.size()) {
            size_t end = i;
            while (end < hard.size() && hard[end] != ' ')
                ++end;
            // The word is tried on the current line first. At a width of 100, a 60 wide line plus
            // a 10 wide space and a 50 wide word measures 120, so the line is closed and the word
            // starts the next one. The whole candidate is measured again each time because kerning
            // across the space counts too.
            Line candidate = current;
            if (!candidate.empty())
                candidate.push_back(' ');
            candidate.insert(candidate.end(), hard.begin() + long(i), hard.begin() + long(end));
            // The test for an empty line lets an overlong word through; without it an empty line
            // would be pushed ahead of that word.
            if (!current.empty() && lineWidthOf(font, candidate) > lineWidth) {
                lines.push_back(current);
                current.assign(hard.begin() + long(i), hard.begin() + long(end));
            } else {
                current = std::move(candidate);
            }
            i = end;
            // A run of spaces counts as one break: wrapping drops spaces at the ends of a line and
            // reduces those between words to one. Unwrapped text keeps them all.
            while (i < hard.size() && hard[i] == ' ')
                ++i;
        }
        // This also runs for an empty hard line, so blank lines survive wrapping.
        lines.push_back(current);
    }
    return lines;
}

}  // namespace

LabelBMFont::LabelBMFont() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                 float lineWidth, TextAlignment alignment) {
    const BMFont* font = BMFont::load(fntFile);
    if (!font)
        return nullptr;
    Texture* atlas = TextureCache::instance().addImage(font->atlasFile());
    if (!atlas) {
        log("bitmap font %s: atlas image %s cannot be read", fntFile.c_str(),
            font->atlasFile().c_str());
        return nullptr;
    }
    // The fields are set directly, not through the setters, so the layout is computed once. Both
    // the font and the atlas are known to exist by now, so no half-built label is returned.
    auto* label = new LabelBMFont();
    label->m_font = font;
    label->m_atlas = atlas;
    label->m_fntFile = fntFile;
    label->m_text = text;
    label->m_lineWidth = lineWidth;
    label->m_alignment = alignment;
    label->relayout();
    label->autorelease();
    return label;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void LabelBMFont::setWidth(float lineWidth) {
    if (lineWidth == m_lineWidth)
        return;
    m_lineWidth = lineWidth;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    relayout();
}

void LabelBMFont::relayout() {
    m_dirty = false;
    m_glyphs.clear();
    if (!m_font)
        return;
    ++m_layouts;
    const BMFont& font = *m_font;
    std::vector<Line> lines;
    // Empty text skips breakLines(), which would return one empty line; the label then has size
    // (0, 0) instead of the height of a line.
    if (!m_text.empty())
        lines = breakLines(font, decodeUtf8(m_text), m_lineWidth);

    // Every width is needed before the first glyph is placed, since lines are aligned against the
    // widest line and not against the wrap width. With a widest line of 100, a line of 60 starts
    // at 20 when centred and at 40 when aligned right.
    std::vector<float> widths;
    float width = 0.f;
    for (const Line& line : lines) {
        widths.push_back(lineWidthOf(font, line));
        width = std::max(width, widths.back());
    }
    float height = font.lineHeight() * float(lines.size());

    for (size_t row = 0; row < lines.size(); ++row) {
        float pen = 0.f;
        if (m_alignment == TextAlignment::Center)
            pen = (width - widths[row]) * 0.5f;
        else if (m_alignment == TextAlignment::Right)
            pen = width - widths[row];
        // Label space has y pointing up while rows and yoffset count downwards. With two lines of
        // height 20, row 1 has its top at 20; a glyph 10 high with yoffset 3 then gets its bottom
        // at 7.
        float top = height - float(row) * font.lineHeight();
        uint32_t previous = 0;
        for (uint32_t cp : lines[row]) {
            const BMGlyph* g = font.glyph(cp);
            if (!g)
                continue;
            if (previous)
                pen += font.kerning(previous, cp);
            previous = cp;
            // A glyph without area, as a space may be, draws nothing but still advances the pen
            // below.
            if (g->source.size.width > 0.f && g->source.size.height > 0.f) {
                Glyph placed;
                placed.source = g->source;
                placed.size = g->source.size;
                placed.offset = Vec2(pen + g->xoffset, top - g->yoffset - g->source.size.height);
                m_glyphs.push_back(placed);
            }
            pen += g->xadvance;
        }
    }
    setContentSize(Size(width, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!m_atlas || opacity == 0)
        return;
    // The tint is taken at draw time, so a change of colour or opacity needs no new layout.
    Color4B tint = tintOf(getColor(), opacity);
    for (const Glyph& g : m_glyphs)
        renderer.drawTexture(m_atlas.get(), g.source, g.size,
                             translated(toWorld, g.offset.x, g.offset.y), tint);
}

}  // namespace engine
