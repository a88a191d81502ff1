// SPDX-License-Identifier: MIT
#include "engine/platform/JsonText.h"

#include <cstdio>

namespace engine {

namespace {

/// Length of the valid UTF-8 sequence starting at `i`, or 0.
size_t utf8SequenceLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length;
    unsigned minimum;
    unsigned codePoint;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; leads above F4
    // would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        // The smallest code point that needs this length; anything lower is an overlong form and
        // is refused below.
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off at the end of the text is not read past
    // it.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF)
        return 0;
    // Surrogates are not characters in UTF-8: ED A0 80 decodes to 0xD800 and is refused.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return 0;
    return length;
}

}  // namespace

std::string jsonQuoted(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    // No step in the loop header: each branch advances `i` by the bytes it used. The `continue`
    // statements inside the switch go on with this loop.
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
            ++i;
            continue;
        }
        size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\\ufffd";
            // Only one byte is skipped, so valid text right after a bad byte is kept. A cut-off E2
            // 82 gives two replacements.
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    out += '"';
    return out;
}

std::string jsonValue(const Settings::Value& value) {
    if (auto number = std::get_if<int32_t>(&value))
        return std::to_string(*number);
    return jsonQuoted(std::get<std::string>(value));
}

std::string jsonObject(const std::map<std::string, Settings::Value>& values) {
    std::string out = "{";
    for (const auto& [key, value] : values) {
        // Longer than the opening brace means a pair is already there, so the first gets no comma.
        if (out.size() > 1)
            out += ',';
        out += jsonQuoted(key);
        out += ':';
        out += jsonValue(value);
    }
    out += '}';
    return out;
}

}  // namespace engine
