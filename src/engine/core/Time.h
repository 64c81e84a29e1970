#pragma once
// The engine clock of one scene. Times in seconds.

#include <cstdint>

namespace Engine
{

/// Tolerance for comparing a due time with the clock, seconds: frame times are floats, so 25
/// frames of 0.02 s add up to a hair under 0.5 s.
inline constexpr double TIME_TOLERANCE = 1e-5;

/// Clock values read by components. Inside per-physics-step calls DeltaTime() is the physics step.
class Time
{
public:
    /// Seconds since the last frame (scaled, capped at MaximumDeltaTime); the physics step during
    /// per-physics-step calls and physics callbacks.
    float DeltaTime() const { return inPhysicsStep ? fixedDeltaTime : deltaTime; }
    /// Seconds since the last frame, neither scaled nor capped.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Scaled seconds since the scene started, as of this frame.
    double TimeSinceStart() const { return inPhysicsStep ? fixedTime : time; }
    /// Unscaled seconds since the scene started; service delays count on this clock.
    double UnscaledTime() const { return unscaledTime; }
    /// Scaled time of the current (or last) physics step.
    double FixedTime() const { return fixedTime; }
    /// Length of one physics step, seconds (0.02).
    float FixedDeltaTime() const { return fixedDeltaTime; }
    /// Scale applied to frame time (0 pauses the match clock; unscaled time still runs).
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    /// Largest frame time taken into account, seconds (0.333): caps the physics catch-up per frame.
    float MaximumDeltaTime() const { return maximumDeltaTime; }
    /// Index of the current frame (1 during the first frame; frames begun since start).
    std::int64_t FrameCount() const { return frameCount; }
    /// Physics steps run since start.
    std::int64_t PhysicsStepCount() const { return physicsStepCount; }
    /// True while per-physics-step calls and physics callbacks run.
    bool InPhysicsStep() const { return inPhysicsStep; }

private:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.333f;
    std::int64_t frameCount = 0;
    std::int64_t physicsStepCount = 0;
    bool inPhysicsStep = false;
    double accumulator = 0;

    friend class Scene;
};

} // namespace Engine
