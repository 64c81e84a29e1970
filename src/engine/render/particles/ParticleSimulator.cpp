/*
 * Simulates particles with one emitter per effect, each holding a copy of the settings and its own
 * particles. An Update moves and expires existing particles, then visits the running effects to
 * apply clears, plays and rate emission, drops finished emitters and rebuilds the quads. Plays and
 * clears are noticed by comparing the effect's counters with the values last seen. The alive total
 * spans all emitters and must stay equal to the sum of their particle counts, since it enforces
 * the cap.
 */
#include "engine/render/particles/ParticleSimulator.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

// Bright party colours for styles whose particles each get their own tint.
constexpr std::array<Color, 6> CONFETTI{{
    {1.0f, 0.25f, 0.35f},
    {1.0f, 0.8f, 0.2f},
    {0.3f, 0.85f, 0.4f},
    {0.25f, 0.6f, 1.0f},
    {0.75f, 0.4f, 1.0f},
    {1.0f, 0.55f, 0.15f},
}};

// Velocity is updated before position, so a step already moves with the new speed. Drag decays
// exponentially, so its effect does not depend on how time is cut up: a drag of 2 over 0.5 s
// leaves e^-1, about 37% of the speed, in one step or in two.
void Advance(Vec3& position, Vec3& velocity, float& rotation, float spin, Vec3 gravity, float drag, float dt)
{
    velocity += gravity * dt;
    velocity *= std::exp(-drag * dt);
    position += velocity * dt;
    rotation += spin * dt;
}

} // namespace

ParticleSimulator::ParticleSimulator(std::uint64_t seed, std::size_t maxParticles)
    : random(seed), maxParticles(maxParticles)
{
    if (maxParticles == 0)
    {
        throw std::out_of_range("ParticleSimulator: the particle cap must be at least 1");
    }
}

void ParticleSimulator::Reset()
{
    emitters.clear();
    quads.clear();
    alive = 0;
}

void ParticleSimulator::Update(Scene& scene, float deltaTime)
{
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
    {
        throw std::out_of_range("ParticleSimulator::Update: deltaTime must be 0 or more seconds, got " +
                                std::to_string(deltaTime));
    }
    const std::vector<ParticleEffect*> effects = ParticleEffect::Running(scene);
    // Existing particles move first, so the ones born below start this frame at their birth place.
    for (Emitter& emitter : emitters)
    {
        Simulate(emitter, deltaTime);
    }
    for (ParticleEffect* effect : effects)
    {
        Emitter& emitter = EmitterFor(*effect);
        Follow(emitter, *effect);
        // Clears come before plays, so Stop(true) followed by Play within one frame drops the old
        // particles and keeps the new burst.
        if (effect->ClearCount() != emitter.seenClears)
        {
            alive -= emitter.particles.size();
            emitter.particles.clear();
            emitter.seenClears = effect->ClearCount();
        }
        if (effect->PlayCount() != emitter.seenPlays)
        {
            // Several plays between two updates each get their burst: a count going from 2 to 5
            // gives 3.
            const int plays = std::max(0, effect->PlayCount() - emitter.seenPlays);
            emitter.seenPlays = effect->PlayCount();
            emitter.playTime = 0.0f;
            emitter.emitCredit = 0.0f;
            // A restarted trail may have been moved far away while stopped; it must not streak there.
            emitter.previousPosition = emitter.position;
            for (int play = 0; play < plays; ++play)
            {
                for (int i = 0; i < emitter.settings.burst; ++i)
                {
                    Spawn(emitter, emitter.position, i, emitter.settings.burst, 0.0f);
                }
            }
        }
        if (effect->IsPlaying())
        {
            Emit(emitter, deltaTime);
        }
        emitter.playTime += deltaTime;
    }
    std::erase_if(emitters, [](const Emitter& e) { return !e.effect && e.particles.empty(); });
    BuildQuads();
}

ParticleSimulator::Emitter& ParticleSimulator::EmitterFor(ParticleEffect& effect)
{
    for (Emitter& emitter : emitters)
    {
        if (emitter.effect.Get() == &effect)
        {
            return emitter;
        }
    }
    // The returned reference lasts only until the next emitter is added, as growing the vector can
    // move them all. seenPlays stays 0 so that plays made before this first sight still burst,
    // while earlier clears have nothing to drop and are marked seen.
    Emitter& emitter = emitters.emplace_back();
    emitter.effect = Ref<ParticleEffect>(effect);
    emitter.settings = effect.Settings();
    emitter.style = ParticleStyleFromName(emitter.settings.style);
    emitter.motion = MotionOf(emitter.style);
    emitter.seenClears = effect.ClearCount();
    emitter.position = effect.GetTransform().Position();
    emitter.previousPosition = emitter.position;
    emitter.rotation = effect.GetTransform().Rotation();
    return emitter;
}

void ParticleSimulator::Follow(Emitter& emitter, const ParticleEffect& effect) const
{
    emitter.previousPosition = emitter.position;
    emitter.position = effect.GetTransform().Position();
    emitter.rotation = effect.GetTransform().Rotation();
}

Vec3 ParticleSimulator::Gravity(const Emitter& emitter)
{
    // The style's minimum wins over a weaker setting: gravity 0 with a minimum of 3 pulls at 3.
    const Vec3 down(0.0f, -std::max(emitter.settings.gravity, emitter.motion.minGravity), 0.0f);
    // Local-space particles move in the emitter's frame, where "down" turns with the emitter.
    return emitter.settings.worldSpace ? down : glm::inverse(emitter.rotation) * down;
}

void ParticleSimulator::Simulate(Emitter& emitter, float deltaTime)
{
    const Vec3 gravity = Gravity(emitter);
    for (Particle& p : emitter.particles)
    {
        p.age += deltaTime;
        Advance(p.position, p.velocity, p.rotation, p.spin, gravity, emitter.motion.drag, deltaTime);
    }
    const std::size_t before = emitter.particles.size();
    std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    alive -= before - emitter.particles.size();
}

void ParticleSimulator::Emit(Emitter& emitter, float deltaTime)
{
    const ParticleSettings& s = emitter.settings;
    if (s.rate <= 0.0f)
    {
        return;
    }
    // Update advances playTime after this call, so it is the time at the frame's start. With
    // duration 1, play time 0.9 and a 0.2 s frame, 0.1 s of emission is left; past the end the
    // clamp gives 0.
    const float span = s.loop ? deltaTime : std::clamp(s.duration - emitter.playTime, 0.0f, deltaTime);
    emitter.emitCredit += s.rate * span;
    // The fraction is carried over: rate 20 over 0.12 s gives 2.4, so 2 are born and 0.4 waits for
    // the next frame.
    const int count = static_cast<int>(emitter.emitCredit);
    emitter.emitCredit -= static_cast<float>(count);
    for (int i = 0; i < count; ++i)
    {
        // Births spread over the frame along the emitter's path, so a fast trail stays a line of
        // particles instead of clumps at each frame's position.
        const float f = static_cast<float>(i + 1) / static_cast<float>(count);
        const Vec3 at = glm::mix(emitter.previousPosition, emitter.position, f);
        // Earlier births get a head start in age: with 4 births over 0.1 s the first is 0.075 s
        // old and the last 0.
        Spawn(emitter, at, i, 0, (1.0f - f) * span);
    }
}

void ParticleSimulator::Spawn(Emitter& emitter, Vec3 worldPosition, int index, int count, float age)
{
    const ParticleSettings& s = emitter.settings;
    // Refusing a lifetime of 0 or less also protects the division by lifetime in BuildQuads.
    if (alive >= maxParticles || s.lifetime <= 0.0f)
    {
        return;
    }
    Particle p;
    // The order of the random draws from here on is part of the result: changing it gives other
    // particles for the same seed.
    const Vec3 velocity = BirthVelocity(emitter.style, s.speed, index, count, random);
    if (s.worldSpace)
    {
        p.position = worldPosition;
        p.velocity = emitter.rotation * velocity;
    }
    else
    {
        // BuildQuads applies the reverse, so local particles follow the emitter's later moves and
        // turns.
        p.position = glm::inverse(emitter.rotation) * (worldPosition - emitter.position);
        p.velocity = velocity;
    }
    p.lifetime = s.lifetime * random.Range(0.85f, 1.0f);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-emitter.motion.spin, emitter.motion.spin);
    p.phase = random.Range(0.0f, 2.0f * Math::PI);
    if (emitter.motion.ownColour)
    {
        p.tint = CONFETTI[static_cast<std::size_t>(random.Range(0, static_cast<int>(CONFETTI.size())))];
    }
    if (age > 0.0f)
    {
        p.age = age;
        Advance(p.position, p.velocity, p.rotation, p.spin, Gravity(emitter), emitter.motion.drag, age);
    }
    emitter.particles.push_back(p);
    ++alive;
}

void ParticleSimulator::BuildQuads()
{
    quads.clear();
    quads.reserve(alive);
    for (const Emitter& emitter : emitters)
    {
        const ParticleSettings& s = emitter.settings;
        for (const Particle& p : emitter.particles)
        {
            const float t = p.age / p.lifetime;
            float size = s.startSize + (s.endSize - s.startSize) * t;
            if (emitter.motion.twinkle > 0.0f)
            {
                // Swings the size between 0.3 and 1 times its value, twinkle times per second; the
                // random phase keeps particles out of step.
                size *= 0.65f + 0.35f * std::sin(p.phase + 2.0f * Math::PI * emitter.motion.twinkle * p.age);
            }
            Color colour = s.colorOverLifetime.Evaluate(t);
            colour.r *= p.tint.r;
            colour.g *= p.tint.g;
            colour.b *= p.tint.b;
            const Vec3 position =
                s.worldSpace ? p.position : emitter.position + emitter.rotation * p.position;
            quads.push_back(ParticleQuad{position, std::max(0.0f, size), colour, p.rotation});
        }
    }
}

} // namespace Engine
