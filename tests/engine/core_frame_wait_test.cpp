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

    engine::Node* moving = addNode();
    moving->runAction(engine::MoveBy::create(1.f, engine::Vec2(10.f, 0.f)));
    EXPECT_EQ(director.secondsUntilFrameWanted(), 0.0) << "an action needs every frame";
    moving->stopAllActions();

    Ticking* ticking = Ticking::create();
    scene()->addChild(ticking);
    ticking->scheduleUpdate();
    EXPECT_EQ(director.secondsUntilFrameWanted(), 0.0) << "so does a per-frame update";
    ticking->unscheduleUpdate();

    director.pause();
    EXPECT_EQ(director.secondsUntilFrameWanted(), kInfinity) << "a paused director waits";
    director.resume();
    EXPECT_NEAR(director.secondsUntilFrameWanted(), 0.5 - 6.0 / 60.0, 1e-6);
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
    // The first frame, then one per deadline (float frame times may need a hair more).
    EXPECT_LE(frameCount, 12);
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

}  // namespace
