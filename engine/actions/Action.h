// SPDX-License-Identifier: MIT
#pragma once
// Actions change a node over time. An interval action computes the node's state from its
// progress t = elapsed / duration, clamped to [0, 1], so nothing drifts: the last step
// always applies t = 1 exactly, and a zero-length action applies t = 1 on its first step.
// Actions are created autoreleased; `Node::runAction` retains one until it is done.
// An action object runs on one node at a time; `clone()` gives a fresh copy.
//
// Formulas (t in [0, 1], s = the node's value when the action starts):
//   MoveBy(d, delta):        position = s + delta * t
//   MoveTo(d, p):            MoveBy with delta = p - s
//   JumpBy(d, delta, h, n):  x = s.x + delta.x * t;
//                            y = s.y + delta.y * t + h * 4 * f * (1 - f), f = frac(t * n)
//                            (exactly s + delta at t = 1)
//   JumpTo(d, p, h, n):      JumpBy with delta = p - s
//   ScaleTo(d, sx, sy):      scale = s + (target - s) * t
//   ScaleBy(d, fx, fy):      ScaleTo with target = s * f (multiplies)
//   RotateBy(d, deg):        rotation = s + deg * t
//   Blink(d, n):             slice = 1/n; visible = fmod(t, slice) > slice / 2; when done
//                            (or stopped) the visibility the node had at the start returns
//   FadeTo(d, o):            opacity = s + (o - s) * t; FadeIn = FadeTo 255, FadeOut = 0
//   Animate(animation):      frame index = min(n - 1, floor(t * n)) (n frames of equal delay)
//   DelayTime(d):            nothing
//   EaseElasticOut(a, p):    inner t' = 0 for t = 0, 1 for t = 1, else
//                            2^(-10 t) * sin((t - p/4) * 2 pi / p) + 1   (default p = 0.3)
//   Sequence(a, b, ...):     runs each in turn; a finished part applies its t = 1 first
//   Spawn(a, b, ...):        runs all at once; duration = the longest
//   RepeatForever(a):        restarts `a` whenever it is done; never done itself
//   CallFunc / CallFuncN:    calls the function once (instant)

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Node;
class Animation;

class Action : public Ref {
public:
    /// Called when the action starts on `target`; records the start values.
    virtual void startWithTarget(Node* target);
    /// Called when the action is done or stopped.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0;
    /// The reverse of a relative action (null, with a log line, for absolute ones).
    virtual Action* reverse() const;
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = -1;
};

/// An action with a duration in seconds.
class ActionInterval : public Action {
public:
    float getDuration() const { return m_duration; }
    float getElapsed() const { return float(m_elapsed); }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Applies progress t in [0, 1].
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration);
    /// The progress for the elapsed time: 1 exactly once the duration is reached.
    float progress() const;
    float m_duration;
    double m_elapsed = 0.0;  // summed in double so frame times add up without drift
    bool m_firstStep = true;
};

/// An action that acts once and is done (duration 0).
class ActionInstant : public ActionInterval {
protected:
    ActionInstant() : ActionInterval(0.f) {}
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), m_delta(delta) {}
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_end;  // set exactly at t = 1
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    MoveTo(float d, Vec2 p) : MoveBy(d, Vec2()), m_destination(p) {}
    Vec2 m_destination;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

protected:
    JumpBy(float d, Vec2 delta, float h, int n)
        : ActionInterval(d), m_delta(delta), m_height(h), m_jumps(n) {}
    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start;
    Vec2 m_end;  // set exactly at t = 1
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    JumpTo(float d, Vec2 p, float h, int n) : JumpBy(d, Vec2(), h, n), m_destination(p) {}
    Vec2 m_destination;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), m_endX(sx), m_endY(sy) {}
    float m_endX, m_endY;
    float m_startX = 1.f, m_startY = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    ScaleBy(float d, float fx, float fy) : ScaleTo(d, fx, fy), m_factorX(fx), m_factorY(fy) {}
    float m_factorX, m_factorY;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    RotateBy(float d, float deg) : ActionInterval(d), m_degrees(deg) {}
    float m_degrees;
    float m_start = 0.f;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    Blink(float d, int n) : ActionInterval(d), m_blinks(n) {}
    int m_blinks;
    bool m_originalVisible = true;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    FadeTo(float d, uint8_t o) : ActionInterval(d), m_end(o) {}
    uint8_t m_end;
    uint8_t m_start = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

/// Shows the frames of an Animation on a Sprite target.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> m_animation;
    int m_lastFrame = -1;
};

class EaseElasticOut : public ActionInterval {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    Action* reverse() const override;
    /// The easing curve alone, for tests and other eases.
    static float ease(float t, float period);

private:
    EaseElasticOut(ActionInterval* inner, float period);
    RefPtr<ActionInterval> m_inner;
    float m_period;
};

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<ActionInterval*> actions);
    static Sequence* create(const std::vector<ActionInterval*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit Sequence(const std::vector<ActionInterval*>& actions);
    std::vector<RefPtr<ActionInterval>> m_actions;
    std::vector<float> m_ends;  // cumulative end time of each part
    size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<ActionInterval*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit Spawn(const std::vector<ActionInterval*>& actions);
    std::vector<RefPtr<ActionInterval>> m_actions;
    std::vector<bool> m_finished;  // parts that applied t = 1 and were stopped
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit RepeatForever(ActionInterval* inner);
    RefPtr<ActionInterval> m_inner;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    std::function<void()> m_fn;
    bool m_called = false;
};

/// Calls the function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}
    std::function<void(Node*)> m_fn;
    bool m_called = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override;
};

/// Removes the node from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    Action* clone() const override;
};

}  // namespace engine
