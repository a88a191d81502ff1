// SPDX-License-Identifier: MIT
#include "engine/director/Clock.h"

#include <sys/time.h>

#include <cmath>

namespace engine {

namespace {

// Keeps the time of day as a fixed start plus rounded frame time, both in whole microseconds, and
// splits the sum only when asked. Calling reset zeroes the frame time.
constexpr int64_t kMicrosPerSecond = 1000000;

}  // namespace

void Clock::reset(TimeOfDay start) {
    m_startMicros = start.seconds * kMicrosPerSecond + start.microseconds;
    m_elapsedMicros = 0;
    m_elapsed = 0.0;
}

void Clock::advance(double dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0))
        return;
    m_elapsed += dt;
    // Rounded from the running total, not per frame, so 1/60-s frames do not drift.
    m_elapsedMicros = std::llround(m_elapsed * double(kMicrosPerSecond));
}

TimeOfDay Clock::timeOfDay() const {
    int64_t total = m_startMicros + m_elapsedMicros;
    int64_t seconds = total / kMicrosPerSecond;
    int64_t micros = total % kMicrosPerSecond;
    // Division truncates toward zero: a total of -1 gives 0 and -1, corrected here to second -1,
    // microsecond 999999.
    if (micros < 0) {
        micros += kMicrosPerSecond;
        --seconds;
    }
    return TimeOfDay{seconds, int32_t(micros)};
}

TimeOfDay Clock::systemNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return TimeOfDay{int64_t(now.tv_sec), int32_t(now.tv_usec)};
}

}  // namespace engine
