// SPDX-License-Identifier: MIT
#include "engine/base/Random.h"

namespace engine {

uint32_t Random::next() {
    // splitmix64: every seed, zero included, gives a full-period sequence.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return uint32_t(z >> 32);
}

float Random::zeroToOne() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return float(next() >> 8) * (1.0f / 16777216.0f);
}

float Random::minusOneToOne() {
    return float(next() >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

Random& Random::engine() {
    static Random* shared = new Random();
    return *shared;
}

}  // namespace engine
