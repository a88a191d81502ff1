// SPDX-License-Identifier: MIT
#include "engine/io/XmlText.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// Zero bytes behind the text: however far a bad byte sends the parser, it stops inside them.
constexpr size_t kPadding = 8;

bool isContinuation(unsigned char c) {
    // Continuation bytes have the form 10xxxxxx, so the top two bits decide: 0xA9 passes, 0x41 and
    // 0xC3 do not.
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool isValidUtf8(const std::string& text, size_t* badOffset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i];
        size_t length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest code that needs this many bytes. It exposes overlong forms: C0
            // 80 decodes to 0, which is below 0x80.
            length = 2, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            break;
        }
        // Checked before the loop reads bytes[i + k]; i is below size here, so the subtraction
        // cannot wrap.
        if (size - i < length)
            break;
        size_t k = 1;
        for (; k < length && isContinuation(bytes[i + k]); ++k)
            code = (code << 6) | (bytes[i + k] & 0x3F);
        // k stops short of length when a continuation byte is missing, and code is then only
        // partly built.
        if (k < length || code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            break;
        i += length;
    }
    // Each break leaves i on the first byte of the bad sequence, so a C3 followed by '(' is
    // reported at the offset of the C3.
    if (i == size)
        return true;
    if (badOffset)
        *badOffset = i;
    return false;
}

bool parseXmlText(TiXmlDocument& doc, const std::string& text, const std::string& sourceName) {
    size_t bad = 0;
    if (!isValidUtf8(text, &bad)) {
        log("%s: not UTF-8 text (bad byte at offset %zu)", sourceName.c_str(), bad);
        return false;
    }
    std::string padded = text;
    padded.append(kPadding, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error();
}

}  // namespace engine
