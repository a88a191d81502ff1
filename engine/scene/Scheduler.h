// SPDX-License-Identifier: MIT
#pragma once
// Timers and per-frame updates of nodes. Each frame the director calls `update(dt)`:
// timers fire in the order they were first scheduled, each at most once; per-frame
// updates run in `updateNodes`, after the frame's actions. A callback may schedule or
// unschedule any timer, its own included: an unscheduled timer never fires again, a new
// one first counts time in the next frame. A node's destructor and cleanup drop its timers.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    void schedule(Node* target, const std::string& key, TimerCallback callback, float interval,
                  bool once);
    void unschedule(Node* target, const std::string& key);
    /// While `hasWork` returns false, the timer is left out of secondsToNextTimer (it still
    /// fires); null counts it always.
    void setTimerWork(Node* target, const std::string& key, std::function<bool()> hasWork);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);

    /// Fires the timers that are due after `dt` more seconds.
    void update(float dt);
    /// Calls `Node::update(dt)` on every node with a per-frame update.
    void updateNodes(float dt);

    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    size_t timerCount() const;
    /// True when some node has a per-frame update.
    bool hasPerFrameUpdates() const;
    /// Seconds of frame time until some per-frame update has work (its node's
    /// `secondsUntilUpdateWanted`); infinity when none has.
    double secondsToNextUpdate() const;
    /// Seconds of frame time until the earliest timer fires (0 when one is due now);
    /// infinity without timers.
    double secondsToNextTimer() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        TimerCallback callback;
        std::function<bool()> hasWork;
        double interval;
        double elapsed;     // counts toward the next firing; carries the remainder
        double sinceFired;  // handed to the callback: time since it last fired
        bool once;
        bool alive;
        bool fresh;  // scheduled during this frame's update: starts counting next frame
    };
    void removeDeadTimers();

    std::vector<Timer> m_timers;
    std::vector<Node*> m_updateTargets;
    bool m_paused = false;
    bool m_inUpdate = false;
    bool m_inNodeUpdate = false;
};

}  // namespace engine
