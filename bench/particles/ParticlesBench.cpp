// The particle simulation's frame cost with a busy match: every car's two trails emitting while the cars
// drive in circles, plus a stream of jump puffs and spark bursts, so the particle cap is reached. The last
// line is the summary that scripts read.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/particles/ParticleSimulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr int CARS = 20;
constexpr float FRAME = 1.0f / 60.0f;

// Builds 20 cars with two trail effects and one spark effect each, 60 effects in all. The pointers
// in cars and bursts refer to objects created in scene, so they are meant for use only while this
// arena lives.
struct BusyArena
{
    Engine::Scene scene;
    std::vector<Engine::Transform*> cars;
    std::vector<Engine::ParticleEffect*> bursts;
    Engine::ParticleSimulator simulator;
    int frame = 0;

    BusyArena()
    {
        Engine::ParticleSettings trail;
        // At 60 particles a second living 1.2 s, one trail holds about 72, so the 40 trails ask
        // for about 2880 before any cap.
        trail.style = "Trail";
        trail.rate = 60.0f;
        trail.lifetime = 1.2f;
        trail.loop = true;
        Engine::ParticleSettings sparks;
        sparks.style = "Sparks";
        // With no steady rate and no play on awake, sparks come only from the Play calls in Step.
        sparks.rate = 0.0f;
        sparks.burst = 30;
        sparks.playOnAwake = false;
        for (int i = 0; i < CARS; ++i)
        {
            Engine::SceneObject& car = scene.CreateObject("Car");
            for (int side = 0; side < 2; ++side)
            {
                scene.CreateObject("Trail", &car.GetTransform()).AddComponent<Engine::ParticleEffect>(trail);
            }
            bursts.push_back(&scene.CreateObject("Sparks", &car.GetTransform())
                                  .AddComponent<Engine::ParticleEffect>(sparks));
            cars.push_back(&car.GetTransform());
        }
    }

    // Moves the cars before updating the simulator, so the trails emit from this frame's
    // positions. Cars circle at radius 8, one radian per second, each a radian ahead of the
    // previous one.
    void Step()
    {
        const float t = static_cast<float>(frame) * FRAME;
        for (int i = 0; i < CARS; ++i)
        {
            const float a = t + static_cast<float>(i);
            cars[static_cast<std::size_t>(i)]->SetPosition(
                Engine::Vec3(8.0f * std::cos(a), 0.5f, 8.0f * std::sin(a)));
        }
        // One car per frame takes its turn, so each spark effect restarts every 20 frames, three
        // times a simulated second.
        bursts[static_cast<std::size_t>(frame % CARS)]->Play();
        simulator.Update(scene, FRAME);
        ++frame;
    }
};

void BM_ParticleFrame(benchmark::State& state)
{
    BusyArena arena;
    // 120 frames are 2 s, longer than the 1.2 s trail lifetime, so timing starts after the first
    // trail particles have expired.
    for (int i = 0; i < 120; ++i)
    {
        arena.Step();
    }
    for (auto _ : state)
    {
        arena.Step();
        benchmark::DoNotOptimize(arena.simulator.Quads().data());
    }
    state.counters["particles"] = static_cast<double>(arena.simulator.ParticleCount());
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The summary uses its own arena and clock, so it does not depend on which benchmarks the
    // command line selected.
    BusyArena arena;
    for (int i = 0; i < 120; ++i)
    {
        arena.Step();
    }
    constexpr int FRAMES = 600;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i)
    {
        arena.Step();
    }
    // Mean over all 600 frames: a total of 30 ms would print as 50.0 us.
    const double micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / FRAMES;
    std::printf("particles: %.1f us/frame with %zu particles of %zu effects (cap %zu)\n", micros,
                arena.simulator.ParticleCount(), arena.simulator.EffectCount(),
                arena.simulator.MaxParticles());
    return 0;
}
