// SPDX-License-Identifier: MIT
#pragma once
// The solver's own random numbers (xoshiro256**, seeded through splitmix64): never the
// game's 48-bit generator nor the engine's, so a search changes neither the boards dealt
// nor the effects shown, and the same seed gives the same numbers everywhere.

#include <cstdint>

namespace board {

class Random {
public:
    explicit Random(uint64_t seed) {
        for (uint64_t& word : m_state) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }

    uint64_t next() {
        const uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    /// A number in [0, n) for n > 0 (multiply-shift: no division, a bias far below 2^-32).
    int below(int n) { return int(((next() >> 32) * uint64_t(n)) >> 32); }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t m_state[4];
};

}  // namespace board
