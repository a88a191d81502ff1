// SPDX-License-Identifier: MIT
#include <SDL2/SDL.h>

#include <functional>
#include <utility>

#include "core_fixture.h"
#include "engine/actions/Action.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

using coretest::CoreTest;

// Checks the engine's interval actions by running them on real nodes, frame by frame at 1/60 s,
// and reading the node's state afterwards. The large table test covers single values through
// run(), or through a hand-built node where the start state matters. The other tests cover timing:
// in which frame a callback fires, when a newly added action first steps, and what stops an
// action. Durations are whole numbers of frames wherever an end state is read, so changing a
// duration means changing its frame count too.
class ActionsTest : public CoreTest {
public:
    /// A node of the scene at `start`, running `action` for `frameCount` frames.
    Node* run(ActionInterval* action, int frameCount, Vec2 start = Vec2()) {
        Node* node = Node::create();
        node->setPosition(start);
        scene()->addChild(node);
        // The action is started between frames, so it steps in the very next one: after
        // `frameCount` frames it has had frameCount / 60 s.
        node->runAction(action);
        frames(frameCount);
        return node;
    }
};

// One measured number and what it should be. The rows run one after another on the same fixture,
// and the nodes of earlier rows stay in the scene, so each `measure` must build its own node and
// read only that.
struct Row {
    const char* what;
    std::function<float(ActionsTest&)> measure;
    float expected;
    float tolerance;  // 0: bit-exact
};

// A blank strip of `frameCount` squares, 10 x 10 each, side by side. The pixels don't matter: the
// animation row tells the frames apart by the x of their rectangle.
Texture* stripTexture(int frameCount) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 10 * frameCount, 10, 32, SDL_PIXELFORMAT_RGBA32);
    return Texture::createWithSurface(surface, "strip");
}

TEST_F(ActionsTest, EndStatesAndCurvesAtChosenPoints) {
    // From here, start + (target - start) misses the target by a rounding step.
    const Vec2 odd(10.3f, 7.7f);
    const Vec2 target(1.1f, 0.3f);
    const Row rows[] = {
        {"move-to ends on its target (x)",
         [&](ActionsTest& t) {
             // 30 frames are the whole 0.5 s, so this reads the end state. With no tolerance, the
             // action has to finish on the target itself, not on a sum that comes close to it.
             return t.run(MoveTo::create(0.5f, target), 30, odd)->getPositionX();
         },
         1.1f, 0.f},
        {"move-to ends on its target (y)",
         [&](ActionsTest& t) {
             return t.run(MoveTo::create(0.5f, target), 30, odd)->getPositionY();
         },
         0.3f, 0.f},
        {"move-by halfway",
         [](ActionsTest& t) {
             return t.run(MoveBy::create(1.f, {120.f, 0.f}), 30)->getPositionX();
         },
         60.f, 1e-3f},
        {"jump-to ends on its target (x)",
         [&](ActionsTest& t) {
             // 0.4 s is 24 frames. Both hops are over by then, so none of the 80-point height may
             // be left in the y that the next row reads.
             return t.run(JumpTo::create(0.4f, target, 80.f, 2), 24, odd)->getPositionX();
         },
         1.1f, 0.f},
        {"jump-to ends on its target (y)",
         [&](ActionsTest& t) {
             return t.run(JumpTo::create(0.4f, target, 80.f, 2), 24, odd)->getPositionY();
         },
         0.3f, 0.f},
        {"jump-by is at its height mid-hop",
         [](ActionsTest& t) {
             // Halfway through a single hop the arc is at its top, and the move itself adds
             // nothing to y, so y is the full height of 50.
             return t.run(JumpBy::create(1.f, {120.f, 0.f}, 50.f, 1), 30)->getPositionY();
         },
         50.f, 1e-2f},
        {"elastic-out at t = 0", [](ActionsTest&) { return EaseElasticOut::ease(0.f, 0.3f); }, 0.f,
         0.f},
        {"elastic-out at t = 0.3", [](ActionsTest&) { return EaseElasticOut::ease(0.3f, 0.3f); },
         0.875f, 1e-6f},
        {"elastic-out at t = 1", [](ActionsTest&) { return EaseElasticOut::ease(1.f, 0.3f); }, 1.f,
         0.f},
        {"eased move at t = 0.3",
         [](ActionsTest& t) {
             // 18 frames are t = 0.3. With a period of 0.3 the curve 2^(-10t) * sin((t - 0.075) *
             // 2π / 0.3) + 1 gives 0.125 * -1 + 1 = 0.875, hence 87.5 of 100. No period is passed
             // here, so this also pins the default.
             return t.run(EaseElasticOut::create(MoveBy::create(1.f, {100.f, 0.f})), 18)
                 ->getPositionX();
         },
         87.5f, 1e-2f},
        {"eased drop ends exactly",
         [](ActionsTest& t) {
             // The end has to be exactly 1, not the formula's value: at t = 1 with period 0.5 the
             // sine is -1, which leaves 1 - 1/1024, and over a drop of 1280 the node would hang
             // 1.25 points too high.
             auto* drop = EaseElasticOut::create(MoveBy::create(1.5f, {0.f, -1280.f}), 0.5f);
             return t.run(drop, 90, {0.f, 1280.f})->getPositionY();
         },
         0.f, 0.f},
        {"scale-by multiplies",
         [](ActionsTest& t) {
             Node* n = Node::create();
             n->setScale(2.f);
             t.scene()->addChild(n);
             n->runAction(ScaleBy::create(0.2f, 1.5f, 0.5f));
             t.frames(12);
             // Both axes in one number: 2 * 1.5 = 3 counts ten times and 2 * 0.5 = 1 once, giving
             // 31. Swapped axes would give 13.
             return n->getScaleX() * 10.f + n->getScaleY();
         },
         31.f, 0.f},
        {"scale-to per axis",
         [](ActionsTest& t) { return t.run(ScaleTo::create(0.3f, 0.75f, 0.8f), 18)->getScaleY(); },
         0.8f, 0.f},
        {"zero-length scale applies on the first frame",
         [](ActionsTest& t) { return t.run(ScaleTo::create(0.f, 8.f), 1)->getScale(); }, 8.f, 0.f},
        {"rotate-by",
         [](ActionsTest& t) { return t.run(RotateBy::create(0.5f, 90.f), 30)->getRotation(); },
         90.f, 0.f},
        {"fade-out",
         [](ActionsTest& t) { return float(t.run(FadeOut::create(1.f), 60)->getOpacity()); }, 0.f,
         0.f},
        {"blink gives back the visibility it started with",
         [](ActionsTest& t) {
             Node* n = Node::create();
             // Starting hidden is the telling case: a blink that simply showed the node at its end
             // would pass with a visible one.
             n->setVisible(false);
             t.scene()->addChild(n);
             n->runAction(Blink::create(1.f, 3));
             t.frames(60);
             return n->isVisible() ? 1.f : 0.f;
         },
         0.f, 0.f},
        {"sequence carries a part's leftover time into the next part",
         [](ActionsTest& t) {
             auto* seq = Sequence::create(
                 {MoveTo::create(0.025f, {10.f, 0.f}), MoveBy::create(0.1f, {0.f, 60.f})});
             // Two frames are 0.0333 s. The first part uses 0.025 s, and the remaining 0.0083 s is
             // a twelfth of the second part: 60 / 12 = 5. If the leftover were dropped, y would
             // still be 0.
             return t.run(seq, 2)->getPositionY();
         },
         5.f, 1e-3f},
        {"spawn runs its parts together",
         [](ActionsTest& t) {
             auto* spawn =
                 Spawn::create({MoveBy::create(0.2f, {30.f, 0.f}), ScaleTo::create(0.2f, 1.f)});
             Node* n = Node::create();
             n->setScale(5.f);
             t.scene()->addChild(n);
             n->runAction(spawn);
             t.frames(12);
             // 30 from the move plus 1 from the scale. The node starts at scale 5, so a spawn that
             // ran only the move would give 35.
             return n->getPositionX() + n->getScale();
         },
         31.f, 0.f},
        {"reverse of a relative move returns",
         [](ActionsTest& t) {
             auto* there = MoveBy::create(0.5f, {64.f, 0.f});
             // reverse() returns a more general type, while the sequence takes interval actions,
             // hence the cast. From x = 8 the node goes to 72 and back, 30 frames each way.
             auto* back = static_cast<ActionInterval*>(there->reverse());
             return t.run(Sequence::create({there, back}), 60, {8.f, 0.f})->getPositionX();
         },
         8.f, 0.f},
        {"animate shows the frame for the time",
         [](ActionsTest& t) {
             Texture* strip = stripTexture(3);
             std::vector<SpriteFrame*> parts;
             for (int i = 0; i < 3; ++i)
                 parts.push_back(SpriteFrame::create(strip, Rect(10.f * i, 0, 10, 10)));
             Sprite* sprite = Sprite::createWithSpriteFrame(parts[0]);
             t.scene()->addChild(sprite);
             sprite->runAction(Animate::create(Animation::create(parts, 0.1f)));
             t.frames(9);  // 0.15 s
             // At 0.1 s a frame, 0.15 s falls in the second one, whose rectangle starts at x = 10.
             return sprite->getTextureRect().origin.x;
         },
         10.f, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.measure(*this), row.expected, row.tolerance);
    }
}

TEST_F(ActionsTest, SequenceCallbackRunsInTheFrameThePartEnds) {
    int calledAt = 0;
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                          // The frame in progress is not yet in frameCount(), so
                                          // adding 1 gives its number counted from 1.
                                          calledAt = int(Director::instance().frameCount()) + 1;
                                      })}));
    frames(10);
    // 0.05 s is three frames. The callback takes no time of its own and must run in the third, not
    // wait for the fourth.
    EXPECT_EQ(calledAt, 3);
}

TEST_F(ActionsTest, RemovingItselfFromItsOwnSequenceStopsEverything) {
    int destroyed = 0;
    // Counts its own destruction, so the test can tell a freed node from one that is merely
    // detached.
    struct Probe : Node {
        int* destroyed;
        explicit Probe(int* d) : destroyed(d) {}
        ~Probe() override { ++*destroyed; }
    };
    auto* node = new Probe(&destroyed);
    // Gives up the test's own reference. The scene then keeps the node alive, and removing it from
    // there is enough to have it freed.
    node->autorelease();
    scene()->addChild(node);
    int ticks = 0;
    // An interval of 0 means a call in each frame. The lambda refers to a local of the test, not
    // to the node, so the count can still be read once the node is gone.
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.f);
    int after = 0;
    // The middle part removes the node that runs the sequence. The last part takes no time and
    // would be due in the same frame, so `after` staying 0 shows that the sequence breaks off at
    // once.
    node->runAction(Sequence::create({DelayTime::create(0.05f),
                                      CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; })}));
    frames(3);
    EXPECT_EQ(destroyed, 1);  // freed when the third frame's pool drained
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(after, 0);
    // More frames after the node is freed: a timer still registered for it would raise `ticks`
    // above 3.
    frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ActionsTest, AddedDuringUpdateStepsNextFrameAndStoppedNeverSteps) {
    Node* mover = Node::create();
    Node* starter = Node::create();
    scene()->addChild(mover);
    scene()->addChild(starter);
    Action* started = nullptr;
    // Runs while the actions are being stepped, so the new move joins in the middle of that pass.
    starter->runAction(CallFunc::create([&] {
        started = mover->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    }));
    frames(1);
    ASSERT_NE(started, nullptr);
    // The move was added during this frame and must not be given any of its time.
    EXPECT_EQ(mover->getPositionX(), 0.f);
    frames(1);
    // 60 points in 1 s is 1 point a frame.
    EXPECT_NEAR(mover->getPositionX(), 1.f, 1e-4f);
    mover->stopAction(started);
    frames(5);
    EXPECT_NEAR(mover->getPositionX(), 1.f, 1e-4f);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AMoveLastsItsDurationFromWhereverItStarts) {
    // A 0.5-s move is 30 frames of 1/60 s. Started between frames (as by a touch) it steps
    // in the next frame; started inside a frame (by a timer, a per-frame update or another
    // action) that frame's time is already spent, so it stands still until the next one.
    struct Updating : Node {
        std::function<void()> onUpdate;
        // The callback is emptied before it is called, so it starts the move once, although
        // update() goes on being called in later frames.
        void update(float) override {
            if (onUpdate)
                std::exchange(onUpdate, nullptr)();
        }
    };
    struct Row {
        const char* startedBy;
        std::function<void(Updating*, std::function<void()>)> start;
        int frameOfStart;  // 0: before the first frame
    };
    const Row rows[] = {
        {"nothing (between frames)", [](Updating*, std::function<void()> go) { go(); }, 0},
        {"a timer",
         [](Updating* n, std::function<void()> go) {
             n->scheduleOnce(
                 "go", [go](float) { go(); }, 0.f);
         },
         1},
        {"a timer of 0.05 s",
         [](Updating* n, std::function<void()> go) {
             n->scheduleOnce(
                 "go", [go](float) { go(); }, 0.05f);
         },
         3},
        {"a per-frame update",
         [](Updating* n, std::function<void()> go) {
             n->onUpdate = go;
             n->scheduleUpdate();
         },
         1},
        {"an action's callback",
         [](Updating* n, std::function<void()> go) { n->runAction(CallFunc::create(go)); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.startedBy);
        auto* host = new Updating();
        host->autorelease();
        scene()->addChild(host);
        Node* mover = Node::create();
        scene()->addChild(mover);
        row.start(host, [mover] { mover->runAction(MoveBy::create(0.5f, {30.f, 0.f})); });
        // Runs up to and including the frame in which the move is started. The mover must still be
        // at 0 then, whoever started it.
        frames(row.frameOfStart);
        EXPECT_EQ(mover->getPositionX(), 0.f);
        // 30 points in 30 frames is 1 a frame, so 29 frames reach 29. A move that had also used
        // its starting frame would be at 30 already.
        frames(29);
        EXPECT_NEAR(mover->getPositionX(), 29.f, 1e-3f);
        frames(1);
        EXPECT_EQ(mover->getPositionX(), 30.f);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
        // Both nodes leave the scene before the next row, so a host's timer or update cannot reach
        // into it.
        host->removeFromParent();
        mover->removeFromParent();
        frames(1);
    }
}

TEST_F(ActionsTest, RepeatForeverRestartsAndStopsWithItsNode) {
    Node* node = Node::create();
    scene()->addChild(node);
    auto* out = MoveBy::create(0.25f, {16.f, 0.f});
    node->runAction(RepeatForever::create(
        Sequence::create({out, static_cast<ActionInterval*>(out->reverse())})));
    // 0.25 s is 15 frames: out to 16, then back to 0 at frame 30, where the first round ends.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 16.f, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-3f);
    // The action never finishes by itself, so leaving the scene has to stop it.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
