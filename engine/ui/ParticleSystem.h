// SPDX-License-Identifier: MIT
#pragma once
// A particle emitter loaded from a description file (our own XML, named ".plist" by the
// game; see docs/formats.md): texture, emission rate, duration (-1: forever), particle
// life, speed, angle and their variances, gravity, start and end colour and size.
// Randomness comes from the engine's own generator, never from lrand48.
// With auto-remove on, the system removes itself from its parent once the duration is
// over and the last particle has died.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

struct ParticleConfig {
    std::string texture;
    int maxParticles = 100;
    float duration = -1.f;
    float emissionRate = 50.f;
    float life = 1.f, lifeVar = 0.f;
    float speed = 100.f, speedVar = 0.f;
    float angle = 90.f, angleVar = 0.f;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    Vec2 positionVar;
    Color4F startColor, endColor;
    Color4F startColorVar{0.f, 0.f, 0.f, 0.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
    float startSize = 16.f, startSizeVar = 0.f, endSize = 16.f, endSizeVar = 0.f;
    bool additive = false;
};

class ParticleSystem : public Node {
public:
    /// Null (one log line naming the file and the fault) when the file is missing or bad.
    static ParticleSystem* create(const std::string& descriptionFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isActive() const { return m_active; }
    size_t particleCount() const { return m_particles.size(); }
    const ParticleConfig& config() const { return m_config; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    ParticleSystem();
    void emitParticle();
    void advanceParticles(float dt);
    struct Particle {
        Vec2 pos, vel;
        Color4F color, deltaColor;
        float size, deltaSize, life;
    };
    ParticleConfig m_config;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    bool m_active = true;
    bool m_autoRemove = false;
};

}  // namespace engine
