// SPDX-License-Identifier: MIT
// The interval actions that change one property of their node.
#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Changes one property of a node over time: position, scale, rotation, visibility, opacity or
// sprite frame, with a plain delay besides. Starting an action captures the node's current value
// where one is needed, and update(t) computes the new value from that start and t instead of
// adding to the last frame, so errors do not pile up. Progress may leave the range 0 to 1 under an
// elastic ease. Clones are built from the settings given at creation, not from captured values, so
// a copy can start on a node in another state.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Not limited to the two ends: from 0 to 10 at t = 1.354 gives 13.54, which lets an elastic ease
// overshoot.
float lerp(float start, float end, float t) {
    return start + (end - start) * t;
}

}  // namespace

// ---- MoveBy / MoveTo -------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The end is fixed at start, so something else moving the node meanwhile is overwritten by the
    // next update.
    m_start = target->getPosition();
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (!m_target)
        return;
    // Only t = 1 itself is the end: an elastic ease passes through values above 1.
    m_target->setPosition(t == 1.f ? m_end : m_start + m_delta * t);
}

Action* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}
Action* MoveBy::reverse() const {
    return MoveBy::create(m_duration, Vec2() - m_delta);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

// The base call must come first because it reads m_start, from which the delta is worked out. It
// also sets an end from the old delta, which is replaced by the destination itself, free of
// rounding.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_destination - m_start;
    m_end = m_destination;
}

Action* MoveTo::clone() const {
    return MoveTo::create(m_duration, m_destination);
}
// Goes past MoveBy::reverse(), which would negate m_delta; here the delta depends on where the
// node stood at the last start.
Action* MoveTo::reverse() const {
    return Action::reverse();
}

// ---- JumpBy / JumpTo -------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_end = m_start + m_delta;
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    // Writes the stored end, so neither rounding nor the hop term can leave the node slightly off.
    if (t == 1.f) {
        m_target->setPosition(m_end);
        return;
    }
    float hop = 0.f;
    // With no jumps the node moves in a straight line.
    if (m_jumps > 0) {
        // The fraction f runs from 0 to 1 within each jump, and 4f(1 - f) is a parabola that is 0
        // at both ends and 1 in the middle. With 2 jumps of height 50, t = 0.25 gives f = 0.5 and
        // a hop of 50; t = 0.5 gives f = 0, back on the line.
        float phase = t * float(m_jumps);
        float f = phase - std::floor(phase);
        hop = m_height * 4.f * f * (1.f - f);
    }
    m_target->setPosition(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + hop);
}

Action* JumpBy::clone() const {
    return JumpBy::create(m_duration, m_delta, m_height, m_jumps);
}
// Only the travel is negated; the height keeps its sign, so the hops go the same way on the
// return.
Action* JumpBy::reverse() const {
    return JumpBy::create(m_duration, Vec2() - m_delta, m_height, m_jumps);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

// As in MoveTo, the base start supplies m_start before the delta is derived, and the end is the
// destination itself.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_destination - m_start;
    m_end = m_destination;
}

Action* JumpTo::clone() const {
    return JumpTo::create(m_duration, m_destination, m_height, m_jumps);
}
// JumpBy::reverse() would use a delta that is tied to the last start, so it is bypassed.
Action* JumpTo::reverse() const {
    return Action::reverse();
}

// ---- ScaleTo / ScaleBy -----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    // The end scale is written directly because the interpolation may round to a value next to it.
    if (t == 1.f) {
        m_target->setScale(m_endX, m_endY);
    } else {
        m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
    }
}

Action* ScaleTo::clone() const {
    return ScaleTo::create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(new ScaleBy(duration, factor, factor));
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return autoreleased(new ScaleBy(duration, fx, fy));
}

// Turns the factors into an end scale for this run: a node at scale 2 with factor 1.5 ends at 3.
// The base start must run first to read the current scale, and a second start multiplies again
// from the scale reached by then.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

Action* ScaleBy::clone() const {
    return ScaleBy::create(m_duration, m_factorX, m_factorY);
}

// The reverse divides by each factor, so 2 becomes 0.5. A factor of 0 loses the original scale and
// cannot be undone, hence null, which makes an enclosing sequence or spawn irreversible too.
Action* ScaleBy::reverse() const {
    if (m_factorX == 0.f || m_factorY == 0.f) {
        ENGINE_ASSERT(false, "a scaling by 0 has no reverse");
        return nullptr;
    }
    return ScaleBy::create(m_duration, 1.f / m_factorX, 1.f / m_factorY);
}

// ---- RotateBy --------------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Angles are not wrapped here: 720 degrees turns the node twice, and the sign sets the
    // direction.
    if (m_target)
        m_target->setRotation(m_start + m_degrees * t);
}

Action* RotateBy::clone() const {
    return RotateBy::create(m_duration, m_degrees);
}
Action* RotateBy::reverse() const {
    return RotateBy::create(m_duration, -m_degrees);
}

// ---- Blink -----------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    return autoreleased(new Blink(duration, blinks));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that stop() can put back what the blinking changed.
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    // Zero or fewer blinks leave the node untouched and keep the division below from meeting 0.
    if (!m_target || m_blinks <= 0)
        return;
    float slice = 1.f / float(m_blinks);
    // Each slice is hidden in its first half and shown in its second. With 4 blinks a slice is
    // 0.25: t = 0.1 hides the node and t = 0.2 shows it. At t = 1 the remainder is 0, which hides
    // it, so the final visibility comes from stop().
    m_target->setVisible(std::fmod(t, slice) > slice / 2.f);
}

void Blink::stop() {
    // Needs the target, so it must run before the base stop.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

Action* Blink::clone() const {
    return Blink::create(m_duration, m_blinks);
}
Action* Blink::reverse() const {
    return clone();
}

// ---- FadeTo / FadeIn / FadeOut ---------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target)
        return;
    // The exact end opacity is set without passing through float arithmetic.
    if (t == 1.f) {
        m_target->setOpacity(m_end);
        return;
    }
    // An eased t can overshoot: 0 to 255 at t = 1.354 gives about 345, which would wrap to 89 in a
    // uint8_t. Clamping first holds it at 255; rounding turns 127.5 into 128.
    float value = std::clamp(lerp(float(m_start), float(m_end), t), 0.f, 255.f);
    m_target->setOpacity(uint8_t(std::lround(value)));
}

Action* FadeTo::clone() const {
    return FadeTo::create(m_duration, m_end);
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
Action* FadeIn::clone() const {
    return FadeIn::create(m_duration);
}
// Only the duration is handed over, so the opacity the node had before this fade is not restored.
Action* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
Action* FadeOut::clone() const {
    return FadeOut::create(m_duration);
}
Action* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

// ---- DelayTime -------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}
Action* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}
// A wait is the same in both directions.
Action* DelayTime::reverse() const {
    return clone();
}

// ---- Animate ---------------------------------------------------------------------------------

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), m_animation(animation) {}

Animate* Animate::create(Animation* animation) {
    // The constructor reads the animation's duration at once, so null must be caught before it.
    if (!animation) {
        ENGINE_ASSERT(false, "Animate without an animation");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame index is -1, so the first update after each start sets a frame even if the last run
    // ended on the same one.
    m_lastFrame = -1;
    if (!dynamic_cast<Sprite*>(target))
        ENGINE_ASSERT(false, "Animate runs on a sprite only");
}

void Animate::update(float t) {
    // The cast gives null both for a stopped action and for a node that is not a sprite; either
    // way nothing is drawn.
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty())
        return;
    int n = int(frames.size());
    // Frames share the progress evenly: with 4 frames, t = 0.6 gives 2.4 and so index 2. At t = 1
    // the result is 4, which the clamp brings back to 3; it also covers eased values outside 0 to
    // 1.
    int index = std::clamp(int(std::floor(t * float(n))), 0, n - 1);
    // Leaves the sprite alone while the same frame is still due.
    if (index == m_lastFrame)
        return;
    m_lastFrame = index;
    sprite->setSpriteFrame(frames[size_t(index)].get());
}

// The copy plays the same Animation object, not a duplicate of it.
Action* Animate::clone() const {
    return Animate::create(m_animation.get());
}

}  // namespace engine
