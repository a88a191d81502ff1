// SPDX-License-Identifier: MIT
#pragma once
// Compact JSON text of store values, for `tabbix store` output.

#include <map>
#include <string>

#include "engine/store/Settings.h"

namespace engine {

/// `text` as a JSON string literal. Valid UTF-8 is kept as it is; control characters are
/// escaped; a byte that is not part of valid UTF-8 becomes U+FFFD.
std::string jsonQuoted(const std::string& text);
/// A number for an integer, a string literal for a string.
std::string jsonValue(const Settings::Value& value);
/// One object on one line, keys in the map's (sorted) order.
std::string jsonObject(const std::map<std::string, Settings::Value>& values);

}  // namespace engine
