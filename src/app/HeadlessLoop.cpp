/*
 * Steps a new scene by a constant time per frame, so game time follows the frame count and not the
 * wall clock, then prints totals read from the scene's own clock.
 */
#include "app/HeadlessLoop.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <cstdio>

namespace App
{

int RunHeadless(const Options& options)
{
    Engine::Scene scene;
    // Only an absent count takes the default; a given 0 runs no frame and still prints the
    // summary.
    const long long frames = options.frames ? *options.frames : HEADLESS_DEFAULT_FRAMES;
    for (long long i = 0; i < frames; ++i)
    {
        scene.Frame(HEADLESS_FRAME_TIME);
    }
    const Engine::Time& time = scene.GetTime();
    std::printf("headless: %lld frames, %.2f s of game time, %lld physics steps, seed %llu\n",
                static_cast<long long>(time.FrameCount()), time.TimeSinceStart(),
                static_cast<long long>(time.PhysicsStepCount()),
                static_cast<unsigned long long>(Engine::Random::Shared().SeedValue()));
    return 0;
}

} // namespace App
