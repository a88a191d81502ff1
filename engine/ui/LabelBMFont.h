// SPDX-License-Identifier: MIT
#pragma once
// A label drawn from a bitmap font: a glyph atlas image plus a description in the text
// form of the ".fnt" format (info/common/page/chars/char/kerning lines). Glyph layout is
// recomputed only when the text, width or alignment change. Anchor (0.5, 0.5). Characters
// the font lacks are skipped. With a line width > 0, lines wrap at spaces to that width.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/LabelTTF.h"

namespace engine {

class BMFont;
class Texture;

class LabelBMFont : public Node {
public:
    /// Null (one log line naming the file and the fault) when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               float lineWidth = 0.f,
                               TextAlignment alignment = TextAlignment::Left);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setWidth(float lineWidth);
    void setAlignment(TextAlignment alignment);
    const std::string& getFntFile() const { return m_fntFile; }
    /// How many times the glyph layout was computed (for tests and benchmarks).
    int layoutCount() const { return m_layouts; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    LabelBMFont();
    void relayout();
    struct Glyph {
        Rect source;  // atlas pixels
        Vec2 offset;  // bottom-left in label space
        Size size;
    };
    std::string m_text;
    std::string m_fntFile;
    float m_lineWidth = 0.f;
    TextAlignment m_alignment = TextAlignment::Left;
    const BMFont* m_font = nullptr;
    RefPtr<Texture> m_atlas;
    std::vector<Glyph> m_glyphs;
    bool m_dirty = true;
    int m_layouts = 0;
};

}  // namespace engine
