// SPDX-License-Identifier: MIT
#pragma once
// The only clock of the program. Frame time advances by what the backend reports (exactly
// 1/60 s per frame headless); the time of day starts at the wall clock, or at the epoch
// given on the command line, and then advances with frame time only, so a headless run
// given its start time is repeatable to the bit.

#include <cstdint>

namespace engine {

struct TimeOfDay {
    int64_t seconds = 0;       ///< since the Unix epoch
    int32_t microseconds = 0;  ///< 0 ... 999999
};

class Clock {
public:
    /// Starts the time of day at `start`.
    void reset(TimeOfDay start);
    /// Advances frame time and the time of day by `dt` seconds.
    void advance(double dt);
    TimeOfDay timeOfDay() const;
    /// Seconds since the Unix epoch, as the game stores them (32-bit).
    int32_t secondsNow() const { return int32_t(timeOfDay().seconds); }
    /// Total frame time since reset, seconds.
    double elapsed() const { return m_elapsed; }
    /// The wall clock read once (used by backends to start a run without --epoch).
    static TimeOfDay systemNow();

private:
    int64_t m_startMicros = 0;
    int64_t m_elapsedMicros = 0;
    double m_elapsed = 0.0;
};

}  // namespace engine
