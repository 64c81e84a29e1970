#pragma once
// The headless player: reads the field around the player's car the way a player's eyes would (which
// tiles ahead are solid, which are colouring or gone) and decides where to steer and when to jump.
// It never touches the car: the headless driver turns its intent into the touches the match screen's
// joystick reads (a held, dragged finger to steer, a short tap to jump).

#include "app/AutopilotSkill.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class PhysicsScene;
class Random;
class Transform;
} // namespace Engine

namespace App
{

/// What the autopilot wants this moment.
struct AutopilotIntent
{
    float steer = 0;   ///< -1 (left) .. 1 (right)
    bool jump = false; ///< tap now
};

/// Tuning of the autopilot's judgement.
struct AutopilotSettings
{
    float lookAhead = 6.0f;        ///< metres of field judged ahead of the car
    float fieldRadius = 12.0f;     ///< metres from the centre beyond which it turns home
    float mistakeChance = 0.02f;   ///< chance per decision to misjudge (so it does not always win)
    float reactionTime = 0.1f;     ///< seconds between decisions
    float reactionDelay = 0.0f;    ///< seconds from a decision until the hand acts on it
    float missedJumpChance = 0.0f; ///< chance that a needed jump is not tapped
    /// Headings judged, degrees from straight ahead (negative: left).
    std::vector<float> headings{-80.0f, -55.0f, -30.0f, -12.0f, 0.0f, 12.0f, 30.0f, 55.0f, 80.0f};
    float fullLockAngle = 45.0f;     ///< degrees of the chosen heading that mean a full-lock steer
    std::uint32_t tileLayerMask = 0; ///< layer mask of the tiles
    float fieldHeight = 1.0f;        ///< height of resting tiles

    /// The judgement of a player of this skill (layer mask, field height and radius left to the caller);
    /// None plays as Expert would, for a caller that asks.
    static AutopilotSettings For(AutopilotSkill skill);
};

class Autopilot
{
public:
    Autopilot(AutopilotSettings settings, Engine::PhysicsScene& physics, Engine::Random& random);

    /// Decides for the car at its current pose; call once per physics step with the step time.
    AutopilotIntent Decide(const Engine::Transform& car, float dt);

private:
    /// 1 for a solid resting tile, a little for one colouring, -1 for a gap or a sinking tile.
    float Ground(const Engine::Vec3& point) const;
    float ScoreHeading(const Engine::Vec3& origin, const Engine::Vec3& direction) const;
    /// One decision from what is seen now.
    AutopilotIntent Judge(const Engine::Transform& car);

    AutopilotSettings settings;
    Engine::PhysicsScene& physics;
    Engine::Random& random;
    AutopilotIntent current;
    float sinceDecision = 1e9f;
    float clock = 0;
    /// Decisions taken but not yet acted on, with the time they take effect, oldest first (a few at
    /// most; a vector keeps its storage where a deque would take a new block as the queue moves on).
    std::vector<std::pair<float, AutopilotIntent>> pending;
};

} // namespace App
