// SPDX-License-Identifier: MIT
// The action base classes and the instant actions.
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frame times are floats: three frames of 1/60 s reach 0.05 s even when their sum rounds a
// hair below it, as the scheduler's timers do.
constexpr double kRelativeEpsilon = 1e-9;

// Hands the new object to the pool, so callers of the create() functions need not release it;
// whoever wants to keep it must retain it.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// ---- Action ----------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    // A plain pointer, not retained: stop() has to clear it before the node goes away.
    m_target = target;
}

// The instant actions test the target for null, so an update arriving after stop() does nothing.
void Action::stop() {
    m_target = nullptr;
}

// Reached by classes without their own reverse(), such as ScaleTo, FadeTo and Show. Callers must
// be ready for null.
Action* Action::reverse() const {
    ENGINE_ASSERT(false, "this action has no reverse");
    return nullptr;
}

// ---- ActionInterval --------------------------------------------------------------------------

ActionInterval::ActionInterval(float duration) : m_duration(std::max(0.f, duration)) {}

// Resetting the clock and the first-step flag lets the same object run again from the beginning.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstStep = true;
}

// A zero duration returns 1 before the division. The tolerance scales with the duration: for 2 s
// it is 2e-9 s, so 0.5 s gives 0.25 while 1.999999999 s already gives exactly 1.
float ActionInterval::progress() const {
    if (m_duration <= 0.f)
        return 1.f;
    double duration = m_duration;
    if (m_elapsed + duration * kRelativeEpsilon >= duration)
        return 1.f;
    return std::clamp(float(m_elapsed / duration), 0.f, 1.f);
}

// A negative `dt` counts as 0, so time never runs backwards, yet update() is still called.
void ActionInterval::step(float dt) {
    m_firstStep = false;
    m_elapsed += std::max(0.f, dt);
    update(progress());
}

// A zero-length action has progress 1 from the start; the flag keeps it from being done before its
// one step has applied it. Comparing floats with == works because progress() returns the literal 1
// at the end.
bool ActionInterval::isDone() const {
    return !m_firstStep && progress() == 1.f;
}

// ---- instant actions -------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

// Clearing the flag lets a restarted action call its function again.
void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    m_called = false;
}

void CallFunc::update(float) {
    if (m_called || !m_target)
        return;
    // Set before the call, so an update() arriving from inside the function cannot call it twice.
    m_called = true;
    if (m_fn)
        m_fn();
}

// The copy shares neither the target nor the tag, which starts at -1 again.
Action* CallFunc::clone() const {
    return CallFunc::create(m_fn);
}
// A call has no direction, so the reverse simply calls the same function.
Action* CallFunc::reverse() const {
    return clone();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return autoreleased(new CallFuncN(std::move(fn)));
}

void CallFuncN::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    m_called = false;
}

void CallFuncN::update(float) {
    if (m_called || !m_target)
        return;
    m_called = true;
    // The node is passed by value, so the function keeps a usable argument even if it stops this
    // action and clears m_target.
    if (m_fn)
        m_fn(m_target);
}

Action* CallFuncN::clone() const {
    return CallFuncN::create(m_fn);
}
Action* CallFuncN::reverse() const {
    return clone();
}

Show* Show::create() {
    return autoreleased(new Show());
}
// Needs no "called" flag as CallFunc does: setting the same visibility again changes nothing.
void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}
Action* Show::clone() const {
    return Show::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}
Action* Hide::clone() const {
    return Hide::create();
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
void RemoveSelf::update(float) {
    // Removal stops this action too (m_target becomes null); the node lives to the frame's end.
    if (m_target)
        m_target->removeFromParent(true);
}
Action* RemoveSelf::clone() const {
    return RemoveSelf::create();
}

}  // namespace engine
