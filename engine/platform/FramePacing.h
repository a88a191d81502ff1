// SPDX-License-Identifier: MIT
#pragma once
// When the window's loop runs its next frame, and how long a frame it is. While anything
// moves, frames come at the director's interval; when only timers are pending, the loop
// sleeps until the earliest is due; with nothing due it sleeps until input arrives. The
// frame that ends a wait is given the whole waited time, so timers keep their exact times.

namespace engine {

class FramePacing {
public:
    /// `interval`: seconds per frame while something moves; `longestFrame`: the most a
    /// frame counts after a stall (a dragged window, a debugger) while something moves.
    FramePacing(double interval, double longestFrame)
        : m_interval(interval), m_longest(longestFrame) {}

    /// After a frame that started at `now` (seconds), with the director's wanted wait.
    void frameRan(double now, double wantedSeconds);
    /// Input arrived: it is seen with the next frame at the usual interval.
    void inputArrived();
    /// Input arrived at `now` during a planned wait that has lasted longer than a frame:
    /// the waited time is to run as a frame of its own before the input is handled, so
    /// that what the input starts (a move, an action) does not count the wait.
    bool waitToRunBeforeInput(double now) const;
    /// Restarts timing at `now`, with a frame due at once (at the start, and back from the
    /// background).
    void restart(double now);

    /// Seconds to sleep before the next frame is due at `now` (0: run it now).
    double secondsToWait(double now) const;
    /// The frame time of a frame run at `now`.
    double frameSeconds(double now) const;

private:
    double m_interval;
    double m_longest;
    double m_last = 0.0;
    double m_due = 0.0;      // when the next frame is due
    double m_allowed = 0.0;  // the longest frame time the next frame may count
    bool m_planned = false;  // the last frame wanted a wait
};

}  // namespace engine
