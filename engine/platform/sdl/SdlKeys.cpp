// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/SdlKeys.h"

namespace engine {

namespace {

struct SdlKey {
    SDL_Keycode code;
    Key key;
};

// The keypad's Enter and digits count as the main ones: a player reaching for either
// expects the same thing to happen.
constexpr SdlKey kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Back}, {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return}, {SDLK_SPACE, Key::Space},  {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},     {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},
    {SDLK_TAB, Key::Tab},         {SDLK_1, Key::Digit1},     {SDLK_KP_1, Key::Digit1},
    {SDLK_2, Key::Digit2},        {SDLK_KP_2, Key::Digit2},  {SDLK_3, Key::Digit3},
    {SDLK_KP_3, Key::Digit3},     {SDLK_h, Key::H},
};

}  // namespace

std::optional<Key> keyFromSdl(SDL_Keycode code) {
    for (const SdlKey& entry : kKeys)
        if (entry.code == code)
            return entry.key;
    return std::nullopt;
}

}  // namespace engine
