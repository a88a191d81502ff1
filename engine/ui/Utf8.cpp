// SPDX-License-Identifier: MIT
#include "engine/ui/Utf8.h"

namespace engine {

// Walks the bytes once, reading the sequence length from the lead byte and folding in six bits per
// continuation byte: E2 82 AC gives 2, then 0x82, then 0x20AC. A sequence that fails costs one
// replacement and one byte, so decoding resumes at the very next byte.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    const uint32_t kReplacement = 0xFFFD;
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        auto byte = uint8_t(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (byte < 0x80) {
            cp = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            cp = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            cp = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            cp = byte & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Index of the last continuation byte must lie inside the text. A cut-off E2 82 fails here
        // (0 + 2 < 2) and yields two replacements, one per byte.
        bool ok = i + size_t(extra) < n;
        for (int k = 0; ok && k < extra; ++k, ++j) {
            auto next = uint8_t(text[j]);
            if ((next & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace engine
