// SPDX-License-Identifier: MIT
#pragma once
// Parsing XML text with TinyXML. TinyXML trusts the lengths that UTF-8 lead bytes announce,
// so a stray lead byte near the end of a damaged file makes it read past the text. Text is
// therefore checked to be UTF-8 first and handed over with spare zero bytes behind it.

#include <tinyxml.h>

#include <string>

namespace engine {

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
/// U+10FFFF). `badOffset` gets the offset of the first bad byte.
bool isValidUtf8(const std::string& text, size_t* badOffset = nullptr);

/// Parses `text` into `doc` as UTF-8. Text that is not UTF-8 is refused with one log line
/// naming `sourceName` and the offset, and `doc` is left empty; then false. Otherwise the
/// result is `!doc.Error()` (syntax errors are left to the caller to report).
bool parseXmlText(TiXmlDocument& doc, const std::string& text, const std::string& sourceName);

}  // namespace engine
