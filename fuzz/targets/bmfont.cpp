// SPDX-License-Identifier: MIT
// The text form of a bitmap-font description.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/BMFont.h"

// Runs each input through the font parser and, when it is accepted, queries glyphs and kerning on
// the result.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFont font;
    std::string fault;
    if (!font.parse(text, "fonts/fuzz.fnt", fault))
        return 0;
    // Includes both ends of the uint32_t range, so lookups also meet codes a font is unlikely to
    // define.
    for (uint32_t code : {0u, 32u, 48u, 65u, 0x4e00u, 0xffffffffu}) {
        font.glyph(code);
        font.kerning(code, 65u);
    }
    return 0;
}
