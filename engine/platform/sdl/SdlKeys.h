// SPDX-License-Identifier: MIT
#pragma once
// The one table from SDL key codes to the engine's keys.

#include <SDL_keycode.h>

#include <optional>

#include "engine/input/Key.h"

namespace engine {

/// The engine key of an SDL key code; nothing for keys the engine does not pass on.
std::optional<Key> keyFromSdl(SDL_Keycode code);

}  // namespace engine
