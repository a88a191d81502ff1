// SPDX-License-Identifier: MIT
// Actions made of other actions: sequences, spawns, repetition and easing.
#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Combines interval actions into larger ones. Each wrapper turns its own progress, 0 to 1, into
// progress for the actions inside it and passes start, update and stop on to them. Sequence starts
// a part only when its turn comes, Spawn starts all parts together, RepeatForever restarts its
// inner action whenever it is done, and the elastic eases bend the progress first. An update can
// run a callback that stops the wrapper, so the loops test m_target again before touching the next
// part. Factories return autoreleased objects, and reverse() gives null when something inside has
// no reverse.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// A part's end is compared with time rebuilt from the float progress of the whole: allow a
// millionth of the whole so a part ending on a frame boundary ends in that frame.
bool reachedEnd(double time, double end, double whole) {
    // With a whole of 20 s the slack is 0.00002 s, so a part ending at 5 s counts as ended from
    // 4.99998 s on.
    return time + whole * 1e-6 >= end;
}

// Sequence and Spawn constructors read the duration of every pointer they get, so nulls are
// dropped here before construction.
std::vector<ActionInterval*> withoutNulls(const std::vector<ActionInterval*>& actions) {
    std::vector<ActionInterval*> parts;
    for (ActionInterval* action : actions) {
        if (action) {
            parts.push_back(action);
        } else {
            ENGINE_ASSERT(false, "a null part in a sequence or spawn");
        }
    }
    return parts;
}

// Adds in the same order as the Sequence constructor builds m_ends, so the last end agrees with
// the duration of the whole.
float totalDuration(const std::vector<ActionInterval*>& parts) {
    float total = 0.f;
    for (ActionInterval* part : parts)
        total += part->getDuration();
    return total;
}

float longestDuration(const std::vector<ActionInterval*>& parts) {
    float longest = 0.f;
    for (ActionInterval* part : parts)
        longest = std::max(longest, part->getDuration());
    return longest;
}

// A null from reverse() passes through the cast as null, so callers have a single null check to
// make.
ActionInterval* reversedInterval(const ActionInterval* action) {
    // Every interval action reverses into an interval action (or into null).
    return dynamic_cast<ActionInterval*>(action->reverse());
}

// Plays an elastic-out eased action backwards: the state at t is the original's at 1 - t.
class ReversedElasticOut : public ActionInterval {
public:
    // The inner action must already be reversed and must not be null: its duration is read in the
    // initializer list.
    ReversedElasticOut(ActionInterval* reversedInner, float period)
        : ActionInterval(reversedInner->getDuration()), m_inner(reversedInner), m_period(period) {}
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_inner->startWithTarget(target);
    }
    void update(float t) override {
        // Both the time and the result are mirrored because the inner action itself runs
        // backwards. At t = 0, ease(1) = 1 gives the inner action 0; at t = 1, ease(0) = 0 gives
        // it 1.
        m_inner->update(1.f - EaseElasticOut::ease(1.f - t, m_period));
    }
    void stop() override {
        m_inner->stop();
        ActionInterval::stop();
    }
    Action* clone() const override {
        auto* inner = dynamic_cast<ActionInterval*>(m_inner->clone());
        return autoreleased(new ReversedElasticOut(inner, m_period));
    }
    Action* reverse() const override {
        // Reversing the inner action again restores its forward direction, so the plain ease with
        // the same period is enough.
        ActionInterval* inner = reversedInterval(m_inner.get());
        return inner ? EaseElasticOut::create(inner, m_period) : nullptr;
    }

private:
    RefPtr<ActionInterval> m_inner;
    float m_period;
};

}  // namespace

// ---- Sequence --------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<ActionInterval*>& actions)
    : ActionInterval(totalDuration(actions)) {
    // m_ends holds running totals: parts of 1, 2 and 0.5 s give 1, 3 and 3.5. A part's start is
    // the end of the one before it.
    float end = 0.f;
    for (ActionInterval* action : actions) {
        m_actions.emplace_back(action);
        end += action->getDuration();
        m_ends.push_back(end);
    }
}

Sequence* Sequence::create(std::initializer_list<ActionInterval*> actions) {
    return create(std::vector<ActionInterval*>(actions));
}

Sequence* Sequence::create(const std::vector<ActionInterval*>& actions) {
    return autoreleased(new Sequence(withoutNulls(actions)));
}

// No part is started here; update() does that when it reaches the part.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    const double whole = m_duration;
    // At the end the stored duration is used as it is, so rounding in the product cannot leave the
    // last part short.
    const double time = t >= 1.f ? whole : double(t) * whole;
    // One step can finish several parts, such as zero-length ones or short ones in a long frame.
    while (m_target && m_current < m_actions.size()) {
        ActionInterval* part = m_actions[m_current].get();
        // Starting late lets the part read the node as the previous part left it, for example the
        // position from which a MoveBy sets out.
        if (!m_currentStarted) {
            part->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const double start = m_current == 0 ? 0.0 : double(m_ends[m_current - 1]);
        const double end = m_ends[m_current];
        // Once t reaches 1 every remaining part is finished, whatever the time comparison says.
        if (t < 1.f && !reachedEnd(time, end, whole)) {
            const double length = end - start;
            // Parts of 1 s and 3 s at t = 0.5 give time 2, so the second gets (2 - 1) / 3 = 0.33.
            // The clamp is needed because the slack may end the previous part slightly early,
            // which puts time just before this start.
            part->update(length > 0.0 ? float(std::clamp((time - start) / length, 0.0, 1.0)) : 1.f);
            return;
        }
        // The part ends within this step: its final state first, the leftover goes on.
        part->update(1.f);
        if (!m_target)
            return;  // the part's callback stopped this sequence
        // Had the callback stopped the sequence, Sequence::stop() would already have stopped this
        // part; the return above avoids a second stop.
        part->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

// Only the current part can be running: earlier ones were stopped as they ended, later ones have
// not been started.
void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

Action* Sequence::clone() const {
    std::vector<ActionInterval*> parts;
    for (const auto& action : m_actions)
        parts.push_back(dynamic_cast<ActionInterval*>(action->clone()));
    return Sequence::create(parts);
}

// Parts A, B become reversed B, reversed A. One part without a reverse makes the whole result
// null.
Action* Sequence::reverse() const {
    std::vector<ActionInterval*> parts;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        ActionInterval* reversed = reversedInterval(it->get());
        if (!reversed)
            return nullptr;
        parts.push_back(reversed);
    }
    return Sequence::create(parts);
}

// ---- Spawn -----------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<ActionInterval*>& actions)
    : ActionInterval(longestDuration(actions)) {
    for (ActionInterval* action : actions)
        m_actions.emplace_back(action);
}

Spawn* Spawn::create(std::initializer_list<ActionInterval*> actions) {
    return autoreleased(new Spawn(withoutNulls(std::vector<ActionInterval*>(actions))));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the flags left by an earlier run; otherwise update() would skip every part when the
    // spawn is started again.
    m_finished.assign(m_actions.size(), false);
    for (auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::update(float t) {
    const double whole = m_duration;
    const double time = t >= 1.f ? whole : double(t) * whole;
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        ActionInterval* part = m_actions[i].get();
        const double length = part->getDuration();
        // Parts of 1 s and 4 s at t = 0.25 give time 1: the first ends and the second gets 0.25. A
        // zero-length part ends as soon as time is 0 or more, before the division matters.
        const bool ends = t >= 1.f || reachedEnd(time, length, whole);
        part->update(ends ? 1.f : float(std::clamp(time / length, 0.0, 1.0)));
        if (!m_target)
            return;  // a callback stopped this spawn
        if (ends) {
            // Marked before stop() so that a Spawn::stop() reached from inside that call passes
            // over this part.
            m_finished[i] = true;
            part->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // m_finished is empty until the first start, so stopping a spawn that never ran leaves its
        // parts alone.
        if (i < m_finished.size() && !m_finished[i])
            m_actions[i]->stop();
    }
    // Marking everything finished makes a repeated stop() harmless to the parts.
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

Action* Spawn::clone() const {
    std::vector<ActionInterval*> parts;
    for (const auto& action : m_actions)
        parts.push_back(dynamic_cast<ActionInterval*>(action->clone()));
    return autoreleased(new Spawn(parts));
}

Action* Spawn::reverse() const {
    std::vector<ActionInterval*> parts;
    for (const auto& action : m_actions) {
        ActionInterval* reversed = reversedInterval(action.get());
        if (!reversed)
            return nullptr;
        parts.push_back(reversed);
    }
    return autoreleased(new Spawn(parts));
}

// ---- RepeatForever ---------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* inner) : m_inner(inner) {}

// The other methods use m_inner without a check, so a null must be turned away here.
RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) {
        ENGINE_ASSERT(false, "RepeatForever without an action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_target)
        return;
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone())
        return;
    // Restart from the state reached and spend the time left over in the same frame; a
    // zero-length inner action restarts once per frame, never in a loop.
    float leftover = m_inner->getElapsed() - m_inner->getDuration();
    // Stopping and starting again makes the inner action read the node afresh, so a MoveBy goes on
    // from where it ended. The leftover is taken before this, while the elapsed time still belongs
    // to the finished run: 1.15 s elapsed of 1 s leaves 0.15 s.
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    if (leftover > 0.f && m_inner->getDuration() > 0.f)
        m_inner->step(leftover);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

Action* RepeatForever::clone() const {
    return RepeatForever::create(dynamic_cast<ActionInterval*>(m_inner->clone()));
}

Action* RepeatForever::reverse() const {
    ActionInterval* reversed = reversedInterval(m_inner.get());
    return reversed ? RepeatForever::create(reversed) : nullptr;
}

// ---- EaseElasticOut --------------------------------------------------------------------------

EaseElasticOut::EaseElasticOut(ActionInterval* inner, float period)
    : ActionInterval(inner ? inner->getDuration() : 0.f), m_inner(inner), m_period(period) {}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    if (!inner)
        ENGINE_ASSERT(false, "EaseElasticOut without an action");
    // ease() divides by the period, so zero or less is replaced before the object is built.
    if (period <= 0.f) {
        ENGINE_ASSERT(false, "EaseElasticOut needs a positive period");
        period = 0.3f;
    }
    return autoreleased(new EaseElasticOut(inner, period));
}

float EaseElasticOut::ease(float t, float period) {
    if (t <= 0.f)
        return 0.f;
    // The formula does not land on 1 by itself (about 1.0005 for a period of 0.3), and actions
    // such as MoveBy write their exact end value only when t is exactly 1.
    if (t >= 1.f)
        return 1.f;
    // A sine around 1 whose swing shrinks as 2^(-10t). With a period of 0.3 it first crosses 1 at
    // t = 0.075 and reaches about 1.354 at t = 0.15, so inner actions must accept progress above
    // 1.
    double td = t, p = period;
    return float(std::pow(2.0, -10.0 * td) * std::sin((td - p / 4.0) * 2.0 * M_PI / p) + 1.0);
}

void EaseElasticOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void EaseElasticOut::update(float t) {
    if (m_inner && m_target)
        m_inner->update(ease(t, m_period));
}

void EaseElasticOut::stop() {
    if (m_inner)
        m_inner->stop();
    ActionInterval::stop();
}

Action* EaseElasticOut::clone() const {
    return EaseElasticOut::create(
        m_inner ? dynamic_cast<ActionInterval*>(m_inner->clone()) : nullptr, m_period);
}

// Wrapping the reversed inner action in the same ease would put the swing at the wrong end, so a
// class that mirrors the curve is used.
Action* EaseElasticOut::reverse() const {
    ActionInterval* reversed = m_inner ? reversedInterval(m_inner.get()) : nullptr;
    if (!reversed)
        return nullptr;
    return autoreleased(new ReversedElasticOut(reversed, m_period));
}

}  // namespace engine
