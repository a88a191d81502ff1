// SPDX-License-Identifier: MIT
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawUtil.h"
#include "engine/ui/ParticleConfigFile.h"

namespace engine {
namespace {

// Simulates a particle emitter as a scene node: a parsed description becomes a config, update
// spawns, ages and retires particles, and draw renders them as textured or plain squares.
// Positions are kept in the node's own space, so moving the node also moves particles already
// alive. One update emits first, then ages, then checks for the end, with the particle list and
// the active flag shared between these steps. Ageing goes on after emission has stopped, so the
// last particles live out their time before the node unschedules itself.
const float kDegreesToRadians = 3.14159265358979f / 180.f;
// Floor for a particle's life in seconds. Life is the divisor of the colour and size rates, so a
// variance larger than the base must not bring it to zero or below.
const float kShortestLife = 0.01f;

float varied(float base, float variance) {
    return base + variance * Random::engine().minusOneToOne();
}

// Each channel takes its own random draw, so a variance can shift the hue as well as the
// brightness. Clamping keeps both ends of the fade within 0 to 1.
Color4F variedColour(const Color4F& base, const Color4F& variance) {
    auto channel = [](float b, float v) { return std::clamp(varied(b, v), 0.f, 1.f); };
    return Color4F{channel(base.r, variance.r), channel(base.g, variance.g),
                   channel(base.b, variance.b), channel(base.a, variance.a)};
}

uint8_t toByte(float unit) {
    // Clamping comes before the cast, because a value above 255 would wrap in a byte. Rounding is
    // to nearest: 0.5 gives 127.5, stored as 128.
    return uint8_t(std::lround(std::clamp(unit, 0.f, 1.f) * 255.f));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& descriptionFile) {
    FileUtils& files = FileUtils::instance();
    if (!files.assetExists(descriptionFile)) {
        log("particles %s: file not found", descriptionFile.c_str());
        return nullptr;
    }
    std::string text;
    if (!files.readAsset(descriptionFile, text))
        return nullptr;  // logged by FileUtils
    ParticleConfig config;
    std::string fault;
    if (!parseParticleConfig(text, config, fault)) {
        log("particles %s: malformed: %s", descriptionFile.c_str(), fault.c_str());
        return nullptr;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    system->m_config = config;
    // Without its texture (logged by the cache) the system draws plain squares.
    if (!config.texture.empty())
        system->m_texture = TextureCache::instance().addImage(config.texture);
    // The pool takes over the creation reference, so a caller that wants to keep the system must
    // add it to a parent or retain it.
    system->autorelease();
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A system that has finished and emptied stays idle when it re-enters the scene; one with
    // particles left is scheduled so that they can die.
    if (m_active || !m_particles.empty())
        scheduleUpdate();
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = m_config;
    Particle p;
    p.life = std::max(kShortestLife, varied(c.life, c.lifeVar));
    p.pos = Vec2(c.positionVar.x * Random::engine().minusOneToOne(),
                 c.positionVar.y * Random::engine().minusOneToOne());
    float angle = varied(c.angle, c.angleVar) * kDegreesToRadians;
    float speed = varied(c.speed, c.speedVar);
    // The default angle 90 with speed 100 gives about (0, 100), straight up.
    p.vel = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    Color4F start = variedColour(c.startColor, c.startColorVar);
    Color4F end = variedColour(c.endColor, c.endColorVar);
    p.color = start;
    // Rates are per second: red going from 1 to 0 over a life of 2 changes by -0.5 each second.
    p.deltaColor = Color4F{(end.r - start.r) / p.life, (end.g - start.g) / p.life,
                           (end.b - start.b) / p.life, (end.a - start.a) / p.life};
    float startSize = std::max(0.f, varied(c.startSize, c.startSizeVar));
    float endSize = std::max(0.f, varied(c.endSize, c.endSizeVar));
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / p.life;
    m_particles.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0.f) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the particle moved here has not been aged
            // yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already affects this step's movement.
        p.vel = p.vel + m_config.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        ++i;
    }
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        m_elapsed += dt;
        if (m_config.emissionRate > 0.f) {
            // Fractions carry over between frames: at rate 50 a step of 0.03 adds 1.5, which emits
            // one particle and keeps 0.5.
            m_emitCounter += dt * m_config.emissionRate;
            while (m_emitCounter >= 1.f && int(m_particles.size()) < m_config.maxParticles) {
                emitParticle();
                m_emitCounter -= 1.f;
            }
            // A full system does not save up particles for later.
            m_emitCounter = std::min(m_emitCounter, 1.f);
        }
        // A negative duration never ends. The test follows emission, so even a duration of 0 lets
        // the first update emit.
        if (m_config.duration >= 0.f && m_elapsed >= m_config.duration)
            m_active = false;
    }
    advanceParticles(dt);
    if (!m_active && m_particles.empty()) {
        // Removal from the parent comes last, since it may release the node and no member may be
        // touched afterwards.
        unscheduleUpdate();
        if (m_autoRemove)
            removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity == 0)
        return;
    Rect source;
    if (m_texture)
        source = Rect(0.f, 0.f, float(m_texture->pixelsWide()), float(m_texture->pixelsHigh()));
    float alpha = float(opacity) / 255.f;
    for (const Particle& p : m_particles) {
        if (p.size <= 0.f)
            continue;
        // The node's opacity scales only the alpha channel; the colour channels pass unchanged.
        Color4B tint(toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                     toByte(p.color.a * alpha));
        // The position is the square's centre: size 16 at x 10 covers 2 to 18.
        float half = p.size * 0.5f;
        if (m_texture)
            renderer.drawTexture(m_texture.get(), source, Size(p.size, p.size),
                                 translated(toWorld, p.pos.x - half, p.pos.y - half), tint);
        else
            renderer.fillRect(Rect(p.pos.x - half, p.pos.y - half, p.size, p.size), toWorld, tint);
    }
}

}  // namespace engine
