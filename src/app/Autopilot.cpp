#include "app/Autopilot.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "game/Core/Field/Hexagon.h"

#include <algorithm>
#include <cmath>

namespace App
{

using Engine::Vec3;

Autopilot::Autopilot(AutopilotSettings s, Engine::PhysicsScene& physicsScene, Engine::Random& rng)
    : settings(s), physics(physicsScene), random(rng)
{
}

float Autopilot::Ground(const Vec3& point) const
{
    const Vec3 from(point.x, settings.fieldHeight + 3.0f, point.z);
    const auto hit = physics.Raycast(from, Vec3(0, -1, 0), 6.0f, settings.tileLayerMask);
    if (!hit || !hit->collider)
    {
        return -1.0f;
    }
    const auto* tile = hit->collider->GetSceneObject().GetComponent<Tarvik::Core::Hexagon>();
    if (!tile)
    {
        return -1.0f;
    }
    switch (tile->State())
    {
    case Tarvik::Core::HexagonState::Default:
    case Tarvik::Core::HexagonState::Static:
        return 1.0f;
    case Tarvik::Core::HexagonState::Coloring:
        return -0.4f; // it holds for now, but it will sink: not a place to go
    default:
        return -1.0f;
    }
}

float Autopilot::ScoreHeading(const Vec3& origin, const Vec3& direction) const
{
    float score = 0;
    float weight = 1.0f;
    const int samples = 4;
    for (int i = 1; i <= samples; ++i)
    {
        const Vec3 point = origin + direction * (settings.lookAhead * static_cast<float>(i) / samples);
        const float ground = Ground(point);
        score += ground * weight;
        if (ground < 0)
        {
            break; // what lies beyond a gap matters less than the gap
        }
        weight *= 0.8f;
        // Far from the centre the field ends: steer home before the edge.
        const float fromCentre = std::sqrt(point.x * point.x + point.z * point.z);
        if (fromCentre > settings.fieldRadius)
        {
            score -= (fromCentre - settings.fieldRadius) * 0.5f;
        }
    }
    return score;
}

AutopilotIntent Autopilot::Decide(const Engine::Transform& car, float dt)
{
    sinceDecision += dt;
    if (sinceDecision < settings.reactionTime)
    {
        current.jump = false;
        return current;
    }
    sinceDecision = 0;
    const Vec3 position = car.Position();
    const Vec3 forward = Engine::Math::SafeNormalize(Vec3(car.Forward().x, 0, car.Forward().z));
    float bestScore = -1e9f;
    float bestAngle = 0;
    for (float angle : {-80.0f, -55.0f, -30.0f, -12.0f, 0.0f, 12.0f, 30.0f, 55.0f, 80.0f})
    {
        const Vec3 direction = Engine::Math::AngleAxis(angle, Engine::Math::UP) * forward;
        // Small turns are cheaper than big ones; a little noise keeps runs from being identical.
        const float score =
            ScoreHeading(position, direction) - std::abs(angle) * 0.004f + random.Range(-0.05f, 0.05f);
        if (score > bestScore)
        {
            bestScore = score;
            bestAngle = angle;
        }
    }
    if (random.Value() < settings.mistakeChance)
    {
        bestAngle = -bestAngle; // a misjudgement: the player looked the wrong way
    }
    current.steer = std::clamp(bestAngle / 45.0f, -1.0f, 1.0f);
    // Jump over a gap just ahead when there is ground to land on behind it.
    const float near = Ground(position + forward * 1.6f);
    const float far = Ground(position + forward * 3.6f);
    current.jump = near < 0 && far > 0;
    return current;
}

} // namespace App
