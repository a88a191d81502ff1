// SPDX-License-Identifier: MIT
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Frame times are floats: three frames of 1/60 s must reach 0.05 s although their sum may
// round a hair below it.
constexpr double kRelativeEpsilon = 1e-9;

// The tolerance scales with the interval: for 0.05 s, a sum up to about 5e-11 s short still
// counts. An interval of 0 is reached at once.
bool reached(double elapsed, double interval) {
    return elapsed + interval * kRelativeEpsilon >= interval;
}

}  // namespace

// A live timer with the same target and key is changed in place: it keeps its firing position and
// the time already counted. One that is 0.3 s into a 1 s interval and is rescheduled at 0.5 s
// fires after 0.2 s more.
void Scheduler::schedule(Node* target, const std::string& key, TimerCallback callback,
                         float interval, bool once) {
    if (!target)
        return;
    // A negative interval becomes 0, which fires once in every update.
    double seconds = std::max(0.0, double(interval));
    for (Timer& timer : m_timers) {
        if (timer.alive && timer.target == target && timer.key == key) {
            timer.callback = std::move(callback);
            // The old predicate goes with the old callback, so setTimerWork has to be called again
            // after a reschedule.
            timer.hasWork = nullptr;
            timer.interval = seconds;
            timer.once = once;
            return;
        }
    }
    m_timers.push_back(Timer{target, key, std::move(callback), nullptr, seconds, 0.0, 0.0, once,
                             true, m_inUpdate});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& timer : m_timers) {
        if (timer.alive && timer.target == target && timer.key == key)
            timer.alive = false;
    }
    // Erasing during update would shift entries under its index; there the timer is only marked
    // dead, and update removes it at the end.
    if (!m_inUpdate)
        removeDeadTimers();
}

void Scheduler::setTimerWork(Node* target, const std::string& key, std::function<bool()> hasWork) {
    for (Timer& timer : m_timers) {
        if (timer.alive && timer.target == target && timer.key == key)
            timer.hasWork = hasWork;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const Timer& timer : m_timers) {
        if (timer.alive && timer.target == target && timer.key == key)
            return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target)
        return;
    // A target is listed once, so repeated calls do not make it update twice per frame.
    if (std::find(m_updateTargets.begin(), m_updateTargets.end(), target) != m_updateTargets.end())
        return;
    m_updateTargets.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = std::find(m_updateTargets.begin(), m_updateTargets.end(), target);
    if (it == m_updateTargets.end())
        return;
    // During updateNodes the slot is only emptied, so the walk's indices stay valid.
    if (m_inNodeUpdate) {
        *it = nullptr;
    } else {
        m_updateTargets.erase(it);
    }
}

void Scheduler::unscheduleAll(Node* target) {
    bool any = false;
    for (Timer& timer : m_timers) {
        if (timer.alive && timer.target == target) {
            timer.alive = false;
            any = true;
        }
    }
    if (any && !m_inUpdate)
        removeDeadTimers();
    unscheduleUpdate(target);
}

void Scheduler::removeDeadTimers() {
    // remove_if keeps the survivors in order, and with it the firing order.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const Timer& timer) { return !timer.alive; }),
                   m_timers.end());
}

void Scheduler::update(float dt) {
    // A call from inside a callback returns here, and a paused scheduler counts no time at all.
    if (m_paused || m_inUpdate)
        return;
    m_inUpdate = true;
    const double step = std::max(0.0, double(dt));
    // Timers scheduled by a callback are appended behind `count` and marked fresh.
    const size_t count = m_timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = m_timers[i];
        if (!timer.alive || timer.fresh)
            continue;
        timer.elapsed += step;
        timer.sinceFired += step;
        if (!reached(timer.elapsed, timer.interval))
            continue;

        // The overshoot carries over: at 0.1 s with 0.04 s frames, the timer fires at 0.12 s and
        // starts the next round at 0.02 s. With a 0.01 s interval and a 0.05 s frame, 0.04 s would
        // remain, which is due again, so it is dropped.
        timer.elapsed -= timer.interval;
        // An interval shorter than a frame fires once per frame and builds no backlog.
        if (reached(timer.elapsed, timer.interval))
            timer.elapsed = 0.0;
        // Copied out before the callback runs, because `timer` may dangle once m_timers grows.
        float sinceFired = float(timer.sinceFired);
        timer.sinceFired = 0.0;
        if (timer.once)
            timer.alive = false;
        // The callback may push new timers (reallocating m_timers) or replace this one.
        TimerCallback callback = timer.callback;
        // A one-shot timer is already dead here, so a callback that schedules its own key again
        // gets a new entry instead of reviving this one.
        if (callback)
            callback(sinceFired);
    }
    for (Timer& timer : m_timers)
        timer.fresh = false;
    removeDeadTimers();
    m_inUpdate = false;
}

void Scheduler::updateNodes(float dt) {
    if (m_paused || m_inNodeUpdate)
        return;
    m_inNodeUpdate = true;
    // Targets added during the walk land behind `count` and wait for the next call, even one that
    // was removed and added again meanwhile.
    const size_t count = m_updateTargets.size();
    for (size_t i = 0; i < count; ++i) {
        if (Node* target = m_updateTargets[i])
            target->update(dt);
    }
    m_updateTargets.erase(std::remove(m_updateTargets.begin(), m_updateTargets.end(), nullptr),
                          m_updateTargets.end());
    m_inNodeUpdate = false;
}

size_t Scheduler::timerCount() const {
    // Dead timers stay in the list until update ends, so the list's size would count too many.
    return size_t(std::count_if(m_timers.begin(), m_timers.end(),
                                [](const Timer& timer) { return timer.alive; }));
}

bool Scheduler::hasPerFrameUpdates() const {
    return std::any_of(m_updateTargets.begin(), m_updateTargets.end(),
                       [](const Node* target) { return target != nullptr; });
}

// Overdue nodes count as 0, and slots emptied during updateNodes are skipped.
double Scheduler::secondsToNextUpdate() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Node* target : m_updateTargets) {
        if (target)
            soonest = std::min(soonest, std::max(0.0, target->secondsUntilUpdateWanted()));
    }
    return soonest;
}

double Scheduler::secondsToNextTimer() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Timer& timer : m_timers) {
        if (!timer.alive || (timer.hasWork && !timer.hasWork()))
            continue;
        // A fresh timer starts counting with the next frame, from zero.
        double left = timer.fresh ? timer.interval : timer.interval - timer.elapsed;
        // `reached` lets a timer fire a hair early; the wait may end there too.
        left -= timer.interval * kRelativeEpsilon;
        soonest = std::min(soonest, std::max(0.0, left));
    }
    return soonest;
}

}  // namespace engine
