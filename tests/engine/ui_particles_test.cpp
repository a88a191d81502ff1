// SPDX-License-Identifier: MIT
// Particle systems: the game's spark effect emits for its duration, removes itself once the
// last particle died, and never draws from the game's lrand48 sequence.

#include <cstdlib>

#include "engine/base/RefPtr.h"
#include "engine/ui/ParticleSystem.h"
#include "ui_support.h"

namespace {

class ParticlesTest : public uitest::UiTest {};

TEST_F(ParticlesTest, SparkEmitsForItsDurationThenRemovesItself) {
    engine::RefPtr<engine::ParticleSystem> spark = engine::ParticleSystem::create("spark.plist");
    ASSERT_TRUE(spark);
    const engine::ParticleConfig& config = spark->config();
    EXPECT_EQ(config.texture, "effect/particle.png");
    EXPECT_TRUE(config.additive);
    spark->setAutoRemoveOnFinish(true);
    spark->setDuration(0.5f);
    spark->setPosition(360, 640);
    m_scene->addChild(spark.get(), 1);

    srand48(7);
    size_t most = 0;
    int frame = 0;
    bool emittingAfterDuration = false;
    for (; frame < 240 && spark->getParent(); ++frame) {
        frames(1);
        most = std::max(most, spark->particleCount());
        if (frame > 31 && spark->isActive())
            emittingAfterDuration = true;
    }
    EXPECT_GT(most, 10u);
    EXPECT_LE(most, size_t(config.maxParticles));
    EXPECT_FALSE(emittingAfterDuration);
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_EQ(spark->particleCount(), 0u);
    // The longest life is life + lifeVar after the last emission at 0.5 s.
    EXPECT_GT(frame, 30 + 20);
    EXPECT_LE(frame, int((0.5f + config.life + config.lifeVar) * 60.f) + 2);

    long afterEffects = lrand48();
    srand48(7);
    EXPECT_EQ(afterEffects, lrand48()) << "the effect must not draw from lrand48";
}

TEST_F(ParticlesTest, ForeverEmitsUntilRemoved) {
    engine::ParticleConfig config;
    config.duration = -1;
    config.emissionRate = 30;
    config.life = 0.1f;
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config);
    system->setAutoRemoveOnFinish(true);
    m_scene->addChild(system);
    frames(600);
    EXPECT_EQ(system->getParent(), m_scene);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->particleCount(), 0u);
}

}  // namespace
