// SPDX-License-Identifier: MIT
#pragma once
// The engine's own random generator (particles and other effects). It never touches the
// C library's lrand48 sequence, which belongs to the game.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : m_state(seed) {}
    void seed(uint64_t s) { m_state = s; }
    uint32_t next();
    /// Uniform in [-1, 1].
    float minusOneToOne();
    /// Uniform in [0, 1).
    float zeroToOne();
    /// The generator shared by engine effects; reseeded by the director at start.
    static Random& engine();

private:
    uint64_t m_state;
};

}  // namespace engine
