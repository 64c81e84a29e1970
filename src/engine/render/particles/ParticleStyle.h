#pragma once
// The look of a particle effect's motion: the direction particles leave in, how they spin, fall and
// slow down, and whether they twinkle or get their own colour.

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <string_view>

namespace Engine
{

/// The motion styles a ParticleEffect names in its settings.
enum class ParticleStyle
{
    Puff,     ///< soft, mostly upwards, slowing down
    Burst,    ///< in every direction at once
    Sparks,   ///< fast, mostly upwards, falling under gravity
    Smoke,    ///< slow upward drift
    Trail,    ///< left behind the emitter, a little spread
    Ribbon,   ///< left behind the emitter in a tight line
    Confetti, ///< spinning coloured flakes that flutter down
    Ring,     ///< flat ring spreading outwards in the emitter's horizontal plane
    Stars,    ///< slow, twinkling
};

/// The style of that name; unknown names are Puff.
ParticleStyle ParticleStyleFromName(std::string_view name);

/// How a style moves once a particle is born.
struct ParticleMotion
{
    float drag = 0.0f;       ///< speed lost per second, as a fraction (0: none)
    float minGravity = 0.0f; ///< metres per second squared, used when the effect sets less
    float spin = 0.0f;       ///< largest spin either way, degrees per second
    float twinkle = 0.0f;    ///< size flicker frequency, cycles per second (0: steady)
    bool ownColour = false;  ///< each particle gets its own bright tint
};

/// The motion of a style.
ParticleMotion MotionOf(ParticleStyle style);

/// A birth velocity in the emitter's own frame (z forward, y up), metres per second. index and count
/// number the particles of one burst, so a ring spreads them evenly; continuous emission passes count 0.
Vec3 BirthVelocity(ParticleStyle style, float speed, int index, int count, Random& random);

} // namespace Engine
