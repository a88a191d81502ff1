// SPDX-License-Identifier: MIT
#include "engine/platform/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FramePacing::frameRan(double now, double wantedSeconds) {
    double wanted = std::isnan(wantedSeconds) ? 0.0 : std::max(0.0, wantedSeconds);
    m_last = now;
    m_due = now + std::max(m_interval, wanted);
    // A stall (a dragged window, a debugger) while something moves counts as at most
    // `longest`; a planned wait counts in full, however it ends: nothing moved meanwhile,
    // so only timers see the time, and they must see all of it.
    m_allowed = wanted > 0.0 ? wanted + m_longest : m_longest;
    m_planned = wanted > 0.0;
}

bool FramePacing::waitToRunBeforeInput(double now) const {
    return m_planned && now - m_last > m_interval;
}

void FramePacing::inputArrived() {
    m_due = std::min(m_due, m_last + m_interval);
}

void FramePacing::restart(double now) {
    m_last = now;
    m_due = now;
    m_allowed = m_longest;
    m_planned = false;
}

double FramePacing::secondsToWait(double now) const {
    return std::max(0.0, m_due - now);
}

double FramePacing::frameSeconds(double now) const {
    return std::min(std::max(0.0, now - m_last), m_allowed);
}

}  // namespace engine
