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

AutopilotSettings AutopilotSettings::For(AutopilotSkill skill)
{
    AutopilotSettings settings;
    if (skill == AutopilotSkill::Novice)
    {
        // A newcomer looks up about three times a second, sees only what is close, and then needs a
        // quarter of a second before the thumb moves; the thumb knows three places (left, middle, right).
        settings.lookAhead = 4.0f;
        settings.reactionTime = 0.33f;
        settings.reactionDelay = 0.25f;
        settings.mistakeChance = 0.15f;
        settings.missedJumpChance = 0.4f;
        settings.headings = {-60.0f, 0.0f, 60.0f};
        settings.fullLockAngle = 60.0f;
    }
    return settings;
}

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
    clock += dt;
    sinceDecision += dt;
    current.jump = false;
    if (sinceDecision >= settings.reactionTime)
    {
        sinceDecision = 0;
        pending.emplace_back(clock + settings.reactionDelay, Judge(car));
    }
    // The hand acts on a decision only once its reaction delay has passed; a tap is one frame long.
    std::size_t due = 0;
    while (due < pending.size() && pending[due].first <= clock + 1e-6f)
    {
        current = pending[due].second;
        ++due;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(due));
    AutopilotIntent now = current;
    current.jump = false;
    return now;
}

AutopilotIntent Autopilot::Judge(const Engine::Transform& car)
{
    AutopilotIntent intent;
    const Vec3 position = car.Position();
    const Vec3 forward = Engine::Math::SafeNormalize(Vec3(car.Forward().x, 0, car.Forward().z));
    float bestScore = -1e9f;
    float bestAngle = 0;
    for (float angle : settings.headings)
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
    intent.steer = std::clamp(bestAngle / settings.fullLockAngle, -1.0f, 1.0f);
    // Jump over a gap just ahead when there is ground to land on behind it.
    const float near = Ground(position + forward * 1.6f);
    const float far = Ground(position + forward * 3.6f);
    intent.jump = near < 0 && far > 0;
    if (intent.jump && settings.missedJumpChance > 0 && random.Value() < settings.missedJumpChance)
    {
        intent.jump = false; // the gap was seen too late
    }
    return intent;
}

} // namespace App
