// SPDX-License-Identifier: MIT
#pragma once
// Row y of a 32-bit surface as its pixels, for the software renderer's own loops.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

inline uint32_t* pixelRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       size_t(y) * size_t(surface->pitch));
}

inline const uint32_t* pixelRow(const SDL_Surface* surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             size_t(y) * size_t(surface->pitch));
}

}  // namespace engine
