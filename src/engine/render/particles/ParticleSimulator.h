#pragma once
// Moves the particles of every ParticleEffect in a scene on the CPU and lists them as quads for the
// renderer. It draws from its own seeded generator, so showing effects never changes the game's random
// sequence, and the same frames give the same particles.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/particles/ParticleQuad.h"
#include "engine/render/particles/ParticleStyle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class Scene;

/// The particles of a scene's effects. Call Update once per frame, in the frame's late phase (after the
/// effects and the objects they ride on have moved); read Quads in the render phase.
class ParticleSimulator : public IParticleSource
{
public:
    /// Most particles alive at once over all effects; further births are skipped.
    static constexpr std::size_t DEFAULT_MAX_PARTICLES = 4000;
    /// Seed of the simulator's own generator unless one is given.
    static constexpr std::uint64_t DEFAULT_SEED = 0x5EED;

    /// A simulator with its own generator and a particle cap. Throws std::out_of_range for a cap of 0.
    explicit ParticleSimulator(std::uint64_t seed = DEFAULT_SEED,
                               std::size_t maxParticles = DEFAULT_MAX_PARTICLES);

    /// Advances every effect by deltaTime seconds: new plays start a burst, clears drop the particles,
    /// playing effects emit at their rate until their duration ends (or forever when looping), particles
    /// move, age and die. Particles of a destroyed effect live out their lives but no new ones come.
    /// Throws std::out_of_range for a negative or non-finite deltaTime.
    void Update(Scene& scene, float deltaTime);

    /// The particles alive after the last Update, effect by effect in the order they were first seen.
    const std::vector<ParticleQuad>& Quads() const override { return quads; }
    /// Particles alive now.
    std::size_t ParticleCount() const { return quads.size(); }
    /// Effects with state kept (seen and not yet gone, or gone with particles still alive).
    std::size_t EffectCount() const { return emitters.size(); }
    /// The particle cap.
    std::size_t MaxParticles() const { return maxParticles; }
    /// Forgets every particle and every effect's state.
    void Reset();

private:
    struct Particle
    {
        Vec3 position;         ///< world space, or the emitter's own frame for local-space effects
        Vec3 velocity;         ///< metres per second, in the same frame as position
        float age = 0.0f;      ///< seconds
        float lifetime = 1.0f; ///< seconds
        float rotation = 0.0f; ///< degrees
        float spin = 0.0f;     ///< degrees per second
        float phase = 0.0f;    ///< twinkle phase, radians
        Color tint = Color::White();
    };
    struct Emitter
    {
        Ref<ParticleEffect> effect;
        ParticleSettings settings;
        ParticleStyle style = ParticleStyle::Puff;
        ParticleMotion motion;
        int seenPlays = 0;
        int seenClears = 0;
        float playTime = 0.0f;   ///< seconds since the last play
        float emitCredit = 0.0f; ///< fraction of a particle owed to the rate
        Vec3 position{0.0f};
        Quat rotation = Math::Identity();
        Vec3 previousPosition{0.0f};
        std::vector<Particle> particles;
    };

    Emitter& EmitterFor(ParticleEffect& effect);
    void Follow(Emitter& emitter, const ParticleEffect& effect) const;
    static Vec3 Gravity(const Emitter& emitter);
    void Simulate(Emitter& emitter, float deltaTime);
    void Emit(Emitter& emitter, float deltaTime);
    void Spawn(Emitter& emitter, Vec3 worldPosition, int index, int count, float age);
    void BuildQuads();

    Random random;
    std::size_t maxParticles;
    std::size_t alive = 0;
    std::vector<Emitter> emitters;
    std::vector<ParticleQuad> quads;
};

} // namespace Engine
