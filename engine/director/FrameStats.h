// SPDX-License-Identifier: MIT
#pragma once
// Frame statistics for `--stats`: frames run, drawn and skipped, the time each took, and
// the pixels drawn, summed over a period and written as one line:
//   stats frames=N drawn=N skipped=N work_ms_mean=X work_ms_max=X pixels=N

#include <string>

namespace engine {

class FrameStats {
public:
    /// One frame: `workSeconds` from its start to the end of its drawing; `pixels` drawn.
    void addFrame(double workSeconds, bool drawn, long pixels);
    /// The line for the period so far (without a newline), and starts a new period.
    std::string takeLine();
    int frames() const { return m_frames; }

private:
    int m_frames = 0;
    int m_drawn = 0;
    double m_workSum = 0.0;
    double m_workMax = 0.0;
    long long m_pixels = 0;
};

}  // namespace engine
