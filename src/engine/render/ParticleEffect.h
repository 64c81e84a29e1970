#pragma once
// A particle effect (puffs, bursts, sparks, trails). Headless it keeps its play state and settings; the
// renderer simulates and draws the particles.

#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/RunningList.h"

#include <string>
#include <vector>

namespace Engine
{

/// How an effect looks and emits.
struct ParticleSettings
{
    std::string style = "Puff"; ///< Puff, Burst, Sparks, Smoke, Trail, Ribbon, Confetti, Ring, Stars
    Gradient colorOverLifetime; ///< colour and alpha over each particle's life
    float startSize = 0.3f;     ///< metres
    float endSize = 0.0f;       ///< metres
    float lifetime = 0.8f;      ///< seconds each particle lives
    float speed = 2.0f;         ///< metres per second at birth
    float rate = 20.0f;         ///< particles per second while playing (0 = bursts only)
    int burst = 0;              ///< particles emitted at once when it starts playing
    float gravity = 0.0f;       ///< metres per second squared, pulling down
    float duration = 1.0f;      ///< seconds of emission, unless looping
    bool loop = false;          ///< emit until stopped
    bool playOnAwake = true;    ///< starts playing as soon as it exists
    bool worldSpace = true;     ///< particles stay where they were emitted (trails)
};

class ParticleEffect : public Component
{
public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings settings) : settings(std::move(settings)) {}

    const ParticleSettings& Settings() const { return settings; }
    /// Starts emitting (again); counts the plays.
    void Play()
    {
        playing = true;
        ++plays;
    }
    /// Stops emitting; with clear, the particles alive vanish too.
    void Stop(bool clear = false)
    {
        playing = false;
        if (clear)
        {
            ++clears;
        }
    }
    /// Removes the particles alive without stopping emission.
    void Clear() { ++clears; }
    bool IsPlaying() const { return playing; }
    /// How many times it was started; the renderer compares to start bursts.
    int PlayCount() const { return plays; }
    /// How many times it was cleared; the renderer compares to drop its particles.
    int ClearCount() const { return clears; }

    /// Every effect of the scene between its OnEnable and its OnDisable, in the order they were
    /// enabled; the particle simulator takes them instead of searching the hierarchy.
    static const std::vector<ParticleEffect*>& Running(Scene& scene);

    ~ParticleEffect() override;

protected:
    void Awake() override
    {
        if (settings.playOnAwake)
        {
            Play();
        }
    }
    /// Joins the running effects.
    void OnEnable() override;
    /// Leaves the running effects.
    void OnDisable() override;

private:
    RunningList<ParticleEffect>* runningList = nullptr; ///< the scene's list while this effect is in it
    ParticleSettings settings;
    bool playing = false;
    int plays = 0;
    int clears = 0;
};

} // namespace Engine
