/*
 * Maps style names to enum values, and enum values to fixed motion settings and random birth
 * velocities. No state is kept between calls; the caller's Random is what advances, and velocities
 * are built from unit or near-unit directions scaled by the given speed. A new style needs an
 * entry in the name table and a case in both switches, because a value without a case falls
 * through to an all-default result.
 */
#include "engine/render/particles/ParticleStyle.h"

#include <array>
#include <cmath>
#include <utility>

namespace Engine
{
namespace
{

Vec3 OnSphere(Random& random)
{
    // Uniform on the sphere from a uniform height and angle (Archimedes), so no direction is favoured.
    const float y = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * Math::PI);
    // Rounding could push 1 - y * y just below zero, and the root would then be NaN. With y = 0.6,
    // r is 0.8, so the result has length 1.
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(angle), y, r * std::sin(angle)};
}

// Shifts a random point on a sphere of radius spread by the up vector and normalises it. For a
// spread below 1 the tilt from vertical stays within asin(spread): about 64 degrees for 0.9 and 44
// for 0.7.
Vec3 UpCone(Random& random, float spread)
{
    const Vec3 v = Math::UP + OnSphere(random) * spread;
    const float length = glm::length(v);
    // At a spread of 1 or more the offset can cancel the up vector, and dividing by that length
    // would give no usable direction.
    return length > Math::EPSILON ? v / length : Math::UP;
}

} // namespace

ParticleStyle ParticleStyleFromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, ParticleStyle>, 9> NAMES{{
        {"Puff", ParticleStyle::Puff},
        {"Burst", ParticleStyle::Burst},
        {"Sparks", ParticleStyle::Sparks},
        {"Smoke", ParticleStyle::Smoke},
        {"Trail", ParticleStyle::Trail},
        {"Ribbon", ParticleStyle::Ribbon},
        {"Confetti", ParticleStyle::Confetti},
        {"Ring", ParticleStyle::Ring},
        {"Stars", ParticleStyle::Stars},
    }};
    for (const auto& [text, style] : NAMES)
    {
        // The match is exact and case-sensitive, so "smoke" ends up as Puff.
        if (text == name)
        {
            return style;
        }
    }
    return ParticleStyle::Puff;
}

ParticleMotion MotionOf(ParticleStyle style)
{
    // The values are positional, in the field order of ParticleMotion; swapping two of its floats
    // would still compile but change every style.
    switch (style)
    {
    case ParticleStyle::Puff:
        return {2.5f, 0.0f, 90.0f, 0.0f, false};
    case ParticleStyle::Burst:
        return {1.5f, 0.0f, 180.0f, 0.0f, false};
    case ParticleStyle::Sparks:
        return {0.5f, 9.81f, 0.0f, 0.0f, false};
    case ParticleStyle::Smoke:
        return {0.8f, 0.0f, 45.0f, 0.0f, false};
    case ParticleStyle::Trail:
        return {3.0f, 0.0f, 60.0f, 0.0f, false};
    case ParticleStyle::Ribbon:
        return {4.0f, 0.0f, 0.0f, 0.0f, false};
    case ParticleStyle::Confetti:
        // Strong drag with a little gravity gives the slow flutter of paper rather than a stone's fall.
        return {2.0f, 2.0f, 540.0f, 0.0f, true};
    case ParticleStyle::Ring:
        return {1.0f, 0.0f, 0.0f, 0.0f, false};
    case ParticleStyle::Stars:
        return {1.0f, 0.0f, 120.0f, 3.0f, false};
    }
    return {};
}

Vec3 BirthVelocity(ParticleStyle style, float speed, int index, int count, Random& random)
{
    switch (style)
    {
    case ParticleStyle::Puff:
        return UpCone(random, 0.9f) * speed * random.Range(0.4f, 1.0f);
    case ParticleStyle::Burst:
        return OnSphere(random) * speed * random.Range(0.7f, 1.0f);
    case ParticleStyle::Sparks:
        return UpCone(random, 0.8f) * speed * random.Range(1.5f, 2.5f);
    case ParticleStyle::Smoke:
        // The direction is not normalised, so its length varies from 0.75 to 1.25; at speed 10 the
        // result lies between 1.875 and 6.25.
        return (Math::UP + OnSphere(random) * 0.25f) * speed * random.Range(0.25f, 0.5f);
    case ParticleStyle::Trail:
        return (-Math::FORWARD + OnSphere(random) * 0.35f) * speed * random.Range(0.2f, 0.5f);
    case ParticleStyle::Ribbon:
        return -Math::FORWARD * speed * random.Range(0.1f, 0.2f);
    case ParticleStyle::Confetti:
        return UpCone(random, 0.7f) * speed * random.Range(0.6f, 1.2f);
    case ParticleStyle::Ring:
    {
        // A count of 0 would divide by zero, so each particle takes a random angle instead. With
        // count 4, index 1 gives a quarter turn, which points along z.
        const float angle = count > 0
                                ? 2.0f * Math::PI * static_cast<float>(index) / static_cast<float>(count)
                                : random.Range(0.0f, 2.0f * Math::PI);
        // Speed gets no random factor here, which keeps the particles of one burst on a common
        // circle.
        return Vec3(std::cos(angle), 0.0f, std::sin(angle)) * speed;
    }
    case ParticleStyle::Stars:
        return OnSphere(random) * speed * random.Range(0.2f, 0.6f);
    }
    return {};
}

} // namespace Engine
