// SPDX-License-Identifier: MIT
// One engine frame without drawing: timers, actions and per-frame updates of a busy scene.
#include <benchmark/benchmark.h>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kMovingNodes = 200;
constexpr int kTimers = 20;

// Moves and scales end each round where they began, so repeating never drifts; only the rotation
// adds up. For i = 3, dx is 13 and one round lasts 2 x 0.43 s.
ActionInterval* wander(int i) {
    float dx = float(i % 7) * 3.f + 4.f;
    switch (i % 3) {
        case 0: {
            auto* out = MoveBy::create(0.4f + 0.01f * float(i % 5), Vec2(dx, -dx));
            return Sequence::create({out, static_cast<ActionInterval*>(out->reverse())});
        }
        case 1:
            return Sequence::create({ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.f)});
        default:
            return Sequence::create({RotateBy::create(0.5f, 90.f),
                                     MoveBy::create(0.2f, Vec2(dx, 0.f)),
                                     MoveBy::create(0.2f, Vec2(-dx, 0.f))});
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kMovingNodes; ++i) {
        Node* node = Node::create();
        // Node 137 lands at column 7, row 3, so (540, 252); 200 nodes share 100 cells, two to
        // each.
        node->setPosition(float(72 * (i % 10) + 36), float(72 * (i / 10 % 10) + 36));
        scene->addChild(node);
        node->runAction(RepeatForever::create(wander(i)));
    }
    int fired = 0;
    for (int i = 0; i < kTimers; ++i) {
        // Owners are the first children, so kTimers must not exceed kMovingNodes.
        Node* owner = scene->getChildren()[size_t(i)];
        owner->schedule(
            "beat", [&fired](float) { ++fired; }, 0.05f * float(1 + i % 4));
    }
    // Drained before timing, so that setup's temporaries are not charged to a measured frame.
    AutoreleasePool::instance().drain();

    // Game time advances by a fixed step, whatever the real frame costs.
    for (auto _ : state)
        director.mainLoop(1.0 / 60.0);
    benchmark::DoNotOptimize(fired);
    // The timer callbacks refer to the local fired, so none may run after this function returns.
    director.reset();
}

BENCHMARK(BM_EngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
