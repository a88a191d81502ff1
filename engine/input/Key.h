// SPDX-License-Identifier: MIT
#pragma once
// Keys the engine passes on to the program. The backends map their own key codes to these
// (the SDL backend through one table); a key that is not listed never reaches the program.
// Names are those that scripts use (`key NAME`), spelled as SDL spells them.

#include <optional>
#include <string>

namespace engine {

enum class Key {
    Escape,
    Back,  ///< a phone's Back key
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Digit1,
    Digit2,
    Digit3,
    H,
};

/// The script name of `key` ("Escape", "Return", "space", "Left", "1", "H", ...).
const char* keyName(Key key);
/// The key of a script name (exact spelling); nothing for a name not in the list.
std::optional<Key> keyFromName(const std::string& name);

}  // namespace engine
