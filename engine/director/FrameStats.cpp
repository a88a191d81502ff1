// SPDX-License-Identifier: MIT
#include "engine/director/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Adds up frames until takeLine formats the totals and resets them, so each line covers only the
// frames since the previous one. Negative times and pixel counts add zero. Frames of 4 ms and 8 ms
// report mean 6.000 and max 8.000.
void FrameStats::addFrame(double workSeconds, bool drawn, long pixels) {
    ++m_frames;
    if (drawn)
        ++m_drawn;
    double work = std::max(0.0, workSeconds);
    m_workSum += work;
    m_workMax = std::max(m_workMax, work);
    m_pixels += std::max(0L, pixels);
}

std::string FrameStats::takeLine() {
    double mean = m_frames > 0 ? m_workSum / m_frames : 0.0;
    char line[200];
    std::snprintf(line, sizeof line,
                  "stats frames=%d drawn=%d skipped=%d work_ms_mean=%.3f work_ms_max=%.3f "
                  "pixels=%lld",
                  m_frames, m_drawn, m_frames - m_drawn, mean * 1000.0, m_workMax * 1000.0,
                  m_pixels);
    *this = FrameStats();
    return line;
}

}  // namespace engine
