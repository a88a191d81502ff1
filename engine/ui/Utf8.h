// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 to code points for text layout. Malformed bytes become U+FFFD so that a damaged
// string still lays out (the replacement glyph is usually absent and thus skipped).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
