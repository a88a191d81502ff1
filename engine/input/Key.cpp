// SPDX-License-Identifier: MIT
#include "engine/input/Key.h"

#include <iterator>

namespace engine {

namespace {

// Translates between keys and script names by scanning one table in both directions, so a new key
// needs just one row to work both ways. The match is case-sensitive: "Space" finds nothing.
struct NamedKey {
    Key key;
    const char* name;
};

constexpr NamedKey kNames[] = {
    {Key::Escape, "Escape"}, {Key::Back, "AC Back"}, {Key::Return, "Return"}, {Key::Space, "space"},
    {Key::Left, "Left"},     {Key::Right, "Right"},  {Key::Up, "Up"},         {Key::Down, "Down"},
    {Key::Tab, "Tab"},       {Key::Digit1, "1"},     {Key::Digit2, "2"},      {Key::Digit3, "3"},
    {Key::H, "H"},
};

}  // namespace

const char* keyName(Key key) {
    for (const NamedKey& entry : kNames)
        if (entry.key == key)
            return entry.name;
    // No row is named "?", so this result does not convert back to a key.
    return "?";
}

std::optional<Key> keyFromName(const std::string& name) {
    for (const NamedKey& entry : kNames)
        if (name == entry.name)
            return entry.key;
    return std::nullopt;
}

}  // namespace engine
