// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/actions/Action.h"

using namespace engine;

namespace {

using coretest::CoreTest;
using SchedulerTest = CoreTest;

// Inside a callback frameCount() still counts the finished frames, so one more is the number of
// the frame now running, starting at 1. Between frames it names the next frame.
int currentFrame() {
    return int(Director::instance().frameCount()) + 1;
}

// Gives n, 2n, 3n and so on up to and including `last`. `n` must be positive or the loop does not
// end.
std::vector<int> everyNth(int n, int last) {
    std::vector<int> out;
    for (int f = n; f <= last; f += n)
        out.push_back(f);
    return out;
}

TEST_F(SchedulerTest, RepeatingTimersFireOnTheseFramesInTwoSeconds) {
    // At 60 frames a second 0.05 s is three frames and 1 s is sixty. The 0.001 s timer comes due
    // many times within a frame, yet fires once in each.
    struct Row {
        float interval;
        std::vector<int> frames;
    };
    const Row rows[] = {
        {0.001f, everyNth(1, 120)},  // shorter than a frame: every frame, no backlog
        {0.05f, everyNth(3, 120)},
        {1.0f, {60, 120}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.interval);
        Node* node = Node::create();
        scene()->addChild(node);
        std::vector<int> fired;
        // The rows share one director, whose frame count runs on. Subtracting the frames already
        // finished makes each row count from 1 again.
        const int start = currentFrame() - 1;
        node->schedule(
            "t", [&](float) { fired.push_back(currentFrame() - start); }, row.interval);
        frames(120);
        EXPECT_EQ(fired, row.frames);
        // The timer's callback refers to `fired` and `start` of this pass, so the node has to
        // leave before they go out of scope.
        node->removeFromParent();
        frames(1);
    }
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<int> fired;
    node->scheduleOnce(
        "once", [&](float) { fired.push_back(currentFrame()); }, 0.5f);
    // 90 frames leave room for further firings at frames 60 and 90, should the timer repeat.
    frames(90);
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_FALSE(node->isScheduled("once"));
}

// Changes the timers while they are being run. "first" and "second" both come due in frame 3, and
// "first" is served first because it was scheduled first. Unscheduling "second" at that moment
// must still hold it back in the same frame.
TEST_F(SchedulerTest, CallbackUnschedulesItselfAndAnotherAndSchedulesANewOne) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<std::string> fired;
    node->schedule(
        "first",
        [&](float) {
            fired.push_back("first@" + std::to_string(currentFrame()));
            node->unschedule("first");
            node->unschedule("second");
            // Counts from the next frame, so a 0-s timer first fires in frame 4.
            node->schedule(
                "third", [&](float) { fired.push_back("third@" + std::to_string(currentFrame())); },
                0.f);
        },
        0.05f);
    node->schedule(
        "second", [&](float) { fired.push_back("second"); }, 0.05f);
    frames(4);
    EXPECT_EQ(fired, (std::vector<std::string>{"first@3", "third@4"}));
}

TEST_F(SchedulerTest, NodeRemovingItselfInItsTimerNeverFiresAgain) {
    int destroyed = 0;
    struct Probe : Node {
        // Points at a counter outside the node, so the destruction can still be seen once the node
        // is gone.
        int* destroyed;
        explicit Probe(int* d) : destroyed(d) {}
        ~Probe() override { ++*destroyed; }
    };
    auto* node = new Probe(&destroyed);
    node->autorelease();
    scene()->addChild(node);
    // "tick" comes due in frames 3 and 6 and "leave" in frame 6. "tick" was scheduled first, so it
    // still fires in the frame in which the node leaves, which makes two ticks.
    int ticks = 0;
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.05f);
    node->schedule(
        "leave",
        [node](float) {
            node->removeFromParent();
            node->setPosition(1.f, 1.f);  // still alive inside its own callback
        },
        0.1f);
    frames(6);
    EXPECT_EQ(ticks, 2);
    // The node is freed by the end of frame 6, so `node` must not be used from here on. The next
    // 12 frames would bring four more ticks if its timer had survived.
    EXPECT_EQ(destroyed, 1);
    frames(12);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, FrameRunsTimersThenActionsThenUpdatesAndPauseStopsAll) {
    std::vector<std::string> order;
    struct Updating : Node {
        std::vector<std::string>* order;
        void update(float) override { order->push_back("update"); }
    };
    auto* node = new Updating();
    node->order = &order;
    node->autorelease();
    scene()->addChild(node);
    node->scheduleUpdate();
    node->schedule(
        "timer", [&](float) { order.push_back("timer"); }, 0.f);
    // The delay of one frame after the call makes the endless sequence record one "action" per
    // frame, to match the 0-s timer and the update.
    node->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([&] { order.push_back("action"); }),
                          DelayTime::create(float(coretest::kFrame))})));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "update"}));

    Director& director = Director::instance();
    director.pause();
    order.clear();
    // Pausing stops timers, actions and updates but not the clock, which moves on by 3 / 60 = 0.05
    // s.
    double before = director.getClock().elapsed();
    frames(3);
    EXPECT_TRUE(order.empty());
    EXPECT_NEAR(director.getClock().elapsed() - before, 3 * coretest::kFrame, 1e-12);
    director.resume();
    frames(1);
    // One entry of each kind: the three paused frames are not made up for.
    EXPECT_EQ(order.size(), 3u);
}

// A frame of 1/60 s is 16666.67 microseconds. Cutting off the fraction each time would lose 2400
// microseconds over these 3600 frames, so the remainder has to be carried along. Starting 10
// microseconds before a full second also makes the first frame carry into the seconds.
TEST_F(SchedulerTest, ClockCountsWholeMicrosecondsWithoutDrift) {
    Clock& clock = Director::instance().getClock();
    clock.reset(TimeOfDay{1700000000, 999990});
    frames(60 * 60);  // one minute of 1/60-s frames
    TimeOfDay now = clock.timeOfDay();
    EXPECT_EQ(now.seconds, 1700000060);
    EXPECT_EQ(now.microseconds, 999990);
    EXPECT_EQ(clock.secondsNow(), 1700000060);
}

}  // namespace
