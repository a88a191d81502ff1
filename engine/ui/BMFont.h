// SPDX-License-Identifier: MIT
#pragma once
// A parsed bitmap-font description (the text form of the ".fnt" format, see
// docs/formats.md). Fonts are parsed once per file and kept for the life of the program;
// the atlas image itself is loaded through the TextureCache by the labels.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace engine {

struct BMGlyph {
    Rect source;  // atlas pixels, origin top-left
    float xoffset = 0.f, yoffset = 0.f, xadvance = 0.f;
};

class BMFont {
public:
    /// The font of a ".fnt" asset, parsed on first use. Null, with one log line naming the
    /// file and the fault, when the file is missing or malformed or names no atlas image.
    static const BMFont* load(const std::string& fntFile);
    /// Forgets every parsed font (when the asset root changes, and in tests).
    static void clearCache();

    /// Parses the text of a ".fnt" file found at `fntFile` (for the atlas path). False with
    /// `fault` describing the first problem.
    bool parse(const std::string& text, const std::string& fntFile, std::string& fault);

    /// The glyph of a code point, or null when the font lacks it.
    const BMGlyph* glyph(uint32_t codePoint) const;
    /// The kerning amount between two code points (0 when none).
    float kerning(uint32_t first, uint32_t second) const;
    float lineHeight() const { return m_lineHeight; }
    float base() const { return m_base; }
    /// The atlas image as an asset path.
    const std::string& atlasFile() const { return m_atlasFile; }

private:
    float m_lineHeight = 0.f;
    float m_base = 0.f;
    std::string m_atlasFile;
    std::unordered_map<uint32_t, BMGlyph> m_glyphs;
    std::unordered_map<uint64_t, float> m_kerning;
};

}  // namespace engine
