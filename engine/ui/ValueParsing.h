// SPDX-License-Identifier: MIT
#pragma once
// Strict parsing of the values found in asset files: a number must be a whole number text
// (no trailing characters), a list is comma-separated, a flag is "true" or "false". Every
// function returns false and leaves `out` as it was when the text does not fit.

#include <string>
#include <vector>

namespace engine {

bool parseFloatValue(const std::string& text, float& out);
bool parseIntValue(const std::string& text, int& out);
bool parseBoolValue(const std::string& text, bool& out);
/// Exactly `count` numbers separated by commas (spaces around them are allowed).
bool parseFloatList(const std::string& text, size_t count, std::vector<float>& out);

}  // namespace engine
