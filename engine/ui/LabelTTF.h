// SPDX-License-Identifier: MIT
#pragma once
// A text label drawn with a TrueType font. The text is rendered once into a texture and
// re-rendered only when the text, font, size, dimensions or alignment change.
// Font names: "Arial", "DPCarved" and "" (the default font) map to bundled free fonts
// (fonts/fonts.xml lists the mapping); any other name is tried as an asset path of a .ttf,
// then falls back to the default font with one log line.
// Anchor (0.5, 0.5). With zero dimensions the content size is the text's size; with a box
// the text wraps at the box width and sits at its top, and a box side of 0 follows the text.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions = Size(),
                            TextAlignment alignment = TextAlignment::Center);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    /// A box to wrap and align the text in; (0, 0) means one line of natural size.
    void setDimensions(Size dimensions);
    void setHorizontalAlignment(TextAlignment alignment);
    /// How many times the text texture was rendered (for tests and benchmarks).
    int renderCount() const { return m_renders; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    LabelTTF();
    /// Renders the text texture when something changed since the last render.
    void refresh();
    /// Records a change and updates the content size (measured, not rendered).
    void markDirty();
    /// The content size for a text of size `text`: the box where it has dimensions.
    Size boxAround(Size text) const;
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 24.f;
    Size m_dimensions;
    TextAlignment m_alignment = TextAlignment::Center;
    RefPtr<Texture> m_texture;
    bool m_dirty = true;
    int m_renders = 0;
};

}  // namespace engine
