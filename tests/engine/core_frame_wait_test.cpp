// SPDX-License-Identifier: MIT
// The window loop sleeps while nothing moves: the director says how long it may wait, and
// the pacing turns that into the next frame's time. Driven by a virtual clock, timers of a
// waiting loop fire exactly when they would at 60 frames a second, in a handful of frames.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core_fixture.h"
#include "engine/actions/Action.h"
#include "engine/platform/FramePacing.h"
#include "engine/scene/Node.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLongestFrame = 0.1;

class FrameWaitTest : public coretest::CoreTest {
protected:
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        return node;
    }
};

/// A node with a per-frame update.
class Ticking : public engine::Node {
public:
    static Ticking* create() {
        auto* node = new Ticking();
        node->autorelease();
        return node;
    }
};

/// A per-frame update that counts its time down to a deadline and then has nothing to do.
class Countdown : public engine::Node {
public:
    static Countdown* create(double seconds) {
        auto* node = new Countdown();
        node->m_left = seconds;
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        if (done())
            return;
        m_left -= dt;
        if (done())
            ++m_reached;
    }
    double secondsUntilUpdateWanted() const override {
        return done() ? std::numeric_limits<double>::infinity() : m_left;
    }
    int reached() const { return m_reached; }

private:
    // Float frame times may leave a hair of the deadline.
    bool done() const { return m_left <= 1e-6; }
    double m_left = 0.0;
    int m_reached = 0;
};

TEST_F(FrameWaitTest, TheWantedWaitFollowsWhatIsDue) {
    engine::Director& director = engine::Director::instance();
    frames(1);
    EXPECT_EQ(director.secondsUntilFrameWanted(), kInfinity) << "nothing is due";

    engine::Node* timed = addNode();
    timed->scheduleOnce(
        "later", [](float) {}, 0.5f);
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5, 1e-6) << "a fresh timer counts whole";
    frames(6);
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5 - 6.0 / 60.0, 1e-6)
        << "scheduled between frames, it counts from the next frame on";

    bool work = false;
    engine::Node* polling = addNode();
    polling->schedule(
        "poll", [](float) {}, 0.05f, [&] { return work; });
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5 - 6.0 / 60.0, 1e-6)
        << "a timer with nothing to do keeps no one awake";
    work = true;
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.05, 1e-6) << "with work it does";
    polling->unschedule("poll");

    engine::Node* moving = addNode();
    moving->runAction(engine::MoveBy::create(1.f, engine::Vec2(10.f, 0.f)));
    EXPECT_EQ(director.secondsUntilFrameWanted(), 0.0) << "an action needs every frame";
    moving->stopAllActions();

    Ticking* ticking = Ticking::create();
    scene()->addChild(ticking);
    ticking->scheduleUpdate();
    EXPECT_EQ(director.secondsUntilFrameWanted(), 0.0) << "so does a per-frame update";
    ticking->unscheduleUpdate();

    Countdown* countdown = Countdown::create(0.2);
    scene()->addChild(countdown);
    countdown->scheduleUpdate();
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.2, 1e-6)
        << "an update that says when it has work";
    frames(12);
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5 - 18.0 / 60.0, 1e-6)
        << "an update with nothing left to do waits for the timer";
    countdown->unscheduleUpdate();

    director.pause();
    EXPECT_EQ(director.secondsUntilFrameWanted(), kInfinity) << "a paused director waits";
    director.resume();
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5 - 18.0 / 60.0, 1e-6);
}

TEST_F(FrameWaitTest, TimersOfAWaitingLoopFireOnTimeInAFewFrames) {
    engine::Director& director = engine::Director::instance();
    std::vector<double> fired;
    double now = 0.0;
    engine::Node* node = addNode();
    node->schedule(
        "beat", [&](float) { fired.push_back(now); }, 0.3f);
    node->scheduleOnce(
        "once", [&](float) { fired.push_back(now); }, 0.5f);
    Countdown* countdown = Countdown::create(0.7);
    scene()->addChild(countdown);
    countdown->scheduleUpdate();

    engine::FramePacing pacing(1.0 / 60.0, kLongestFrame);
    pacing.restart(now);
    int frameCount = 0;
    while (now + pacing.secondsToWait(now) < 1.25) {
        now += pacing.secondsToWait(now);
        director.mainLoop(pacing.frameSeconds(now));
        pacing.frameRan(now, director.secondsUntilFrameWanted());
        ++frameCount;
    }
    const double expected[] = {0.3, 0.5, 0.6, 0.9, 1.2};
    ASSERT_EQ(fired.size(), std::size(expected));
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i], expected[i], 1e-4) << "firing " << i;
    EXPECT_EQ(countdown->reached(), 1) << "the update's own deadline at 0.7 s";
    // The first frame, then one per deadline (float frame times may need a hair more).
    EXPECT_LE(frameCount, 14);
}

struct PacingCase {
    const char* what;
    double wanted;      // what the director wanted after the last frame (at t = 0)
    bool inputAt;       // input arrives before the frame
    double frameAt;     // when the next frame runs
    double expectWait;  // seconds to wait, asked at t = 0
    double expectDt;    // the frame time of that frame
};

TEST(FramePacing, FramesComeAtTheIntervalAndAWaitCountsWhole) {
    const double interval = 1.0 / 60.0;
    const PacingCase cases[] = {
        {"moving: the next frame a frame later", 0.0, false, interval, interval, interval},
        {"moving after a stall: at most the longest frame", 0.0, false, 3.0, interval,
         kLongestFrame},
        {"a timer in 2 s: sleep until then, count it all", 2.0, false, 2.0, 2.0, 2.0},
        {"input cuts the wait short, the frame counts what passed", 2.0, true, 0.7, interval, 0.7},
        {"nothing due: sleep until input", kInfinity, true, 30.0, interval, 30.0},
    };
    for (const PacingCase& c : cases) {
        engine::FramePacing pacing(interval, kLongestFrame);
        pacing.frameRan(0.0, c.wanted);
        if (c.inputAt)
            pacing.inputArrived();
        EXPECT_NEAR(pacing.secondsToWait(0.0), c.expectWait, 1e-9) << c.what;
        EXPECT_NEAR(pacing.frameSeconds(c.frameAt), c.expectDt, 1e-9) << c.what;
    }
}

TEST(FramePacing, InputAfterALongWaitIsHandledAfterAFrameOfTheWaitedTime) {
    const double interval = 1.0 / 60.0;
    engine::FramePacing pacing(interval, kLongestFrame);
    pacing.frameRan(0.0, 0.0);
    EXPECT_FALSE(pacing.waitToRunBeforeInput(0.5)) << "no wait was planned: a stall";
    pacing.frameRan(0.0, kInfinity);
    EXPECT_FALSE(pacing.waitToRunBeforeInput(interval / 2)) << "within a frame";
    ASSERT_TRUE(pacing.waitToRunBeforeInput(30.0));

    // The loop runs the waited 30 s first, then the input, seen a frame later.
    EXPECT_NEAR(pacing.frameSeconds(30.0), 30.0, 1e-9);
    pacing.frameRan(30.0, kInfinity);
    pacing.inputArrived();
    EXPECT_FALSE(pacing.waitToRunBeforeInput(30.0));
    EXPECT_NEAR(pacing.secondsToWait(30.0), interval, 1e-9);
    EXPECT_NEAR(pacing.frameSeconds(30.0 + interval), interval, 1e-9);
}

}  // namespace
