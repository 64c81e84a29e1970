/*
 * Drives a ParticleSimulator over scenes with effects and checks the number, place, size and
 * colour of the particles. Effects hold settings and take play, stop and clear requests; nothing
 * shows until the next Update, which reads the scene, emits, ages and rebuilds the quads. Most
 * expected numbers follow from rate times seconds, and lifetimes are chosen so that particles
 * either surely survive the run or surely die in it.
 */
#include "engine/render/particles/ParticleSimulator.h"

#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// Leaves loop at its default, so a test that wants endless emission sets it afterwards. With rate
// 0 the particles come from the burst alone.
ParticleSettings Settings(const char* style, float rate, int burst, float lifetime)
{
    ParticleSettings s;
    s.style = style;
    s.rate = rate;
    s.burst = burst;
    s.lifetime = lifetime;
    s.speed = 1.0f;
    s.duration = 1.0f;
    return s;
}

class ParticleSimulatorTest : public ::testing::Test
{
protected:
    ParticleEffect& Effect(const ParticleSettings& settings, Vec3 position = Vec3(0.0f))
    {
        SceneObject& object = scene.CreateObject("Effect");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<ParticleEffect>(settings);
    }
    // Steps in whole frames. The callback runs before the update, so a move made there is seen in
    // the same frame.
    void Run(float seconds, const std::function<void()>& eachFrame = {})
    {
        // The small margin absorbs rounding in the summed time. Without it, 30 frames could add up
        // to just under 0.5 and let a 31st frame run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME)
        {
            if (eachFrame)
            {
                eachFrame();
            }
            simulator.Update(scene, FRAME);
        }
    }

    Scene scene;
    ParticleSimulator simulator;
};

TEST_F(ParticleSimulatorTest, ABurstEmitsItsCountOncePerPlay)
{
    ParticleEffect& effect = Effect(Settings("Burst", 0.0f, 12, 5.0f));
    simulator.Update(scene, FRAME);
    EXPECT_EQ(simulator.ParticleCount(), 12u);
    Run(0.5f);
    EXPECT_EQ(simulator.ParticleCount(), 12u) << "no new burst without a new play";

    effect.Play();
    simulator.Update(scene, FRAME);
    // The first 12 live for several seconds, so the second burst adds to them: 12 + 12 = 24.
    EXPECT_EQ(simulator.ParticleCount(), 24u);
}

TEST_F(ParticleSimulatorTest, EmissionFollowsTheRateWhileLoopingAndStopsAfterTheDuration)
{
    ParticleSettings looping = Settings("Smoke", 50.0f, 0, 10.0f);
    looping.loop = true;
    ParticleEffect& loop = Effect(looping);
    Run(2.0f);
    // 50 per second for 2 seconds gives 100, and none dies within this test. The tolerance covers
    // fractions of a particle at frame borders.
    EXPECT_NEAR(static_cast<double>(simulator.ParticleCount()), 100.0, 2.0);

    loop.Stop();
    Run(0.5f);
    EXPECT_NEAR(static_cast<double>(simulator.ParticleCount()), 100.0, 2.0) << "a stopped effect adds none";

    ParticleSettings once = Settings("Smoke", 50.0f, 0, 10.0f);
    once.duration = 0.5f;
    Effect(once);
    Run(2.0f);
    // Emission ends after 0.5 seconds although the run lasts 2: 50 * 0.5 = 25, on top of the 100
    // that are still alive.
    EXPECT_NEAR(static_cast<double>(simulator.ParticleCount()), 125.0, 2.0) << "25 more in half a second";
}

TEST_F(ParticleSimulatorTest, ParticlesDieAfterTheirLifetime)
{
    Effect(Settings("Puff", 0.0f, 8, 0.5f));
    // Lifetimes vary from 85 to 100 % of the setting, here 0.425 to 0.5 seconds. So all 8 are
    // alive at 0.4, and all are gone at 0.55.
    Run(0.4f);
    EXPECT_EQ(simulator.ParticleCount(), 8u);
    Run(0.15f);
    EXPECT_EQ(simulator.ParticleCount(), 0u);
    EXPECT_TRUE(simulator.Quads().empty());
}

TEST_F(ParticleSimulatorTest, WorldSpaceParticlesStayBehindAMovingEmitterAndLocalOnesTravelWithIt)
{
    ParticleSettings trail = Settings("Ribbon", 60.0f, 0, 5.0f);
    trail.loop = true;
    // Without speed of their own, the particles show by their place whether they follow the
    // emitter.
    trail.speed = 0.0f;
    ParticleEffect& world = Effect(trail);
    trail.worldSpace = false;
    ParticleEffect& local = Effect(trail);
    Transform& worldTransform = world.GetTransform();
    Transform& localTransform = local.GetTransform();
    Run(1.0f,
        [&]
        {
            // 4 units per second, so both emitters stand near z = 4 after the run.
            const Vec3 step(0.0f, 0.0f, 4.0f * FRAME);
            worldTransform.SetPosition(worldTransform.Position() + step);
            localTransform.SetPosition(localTransform.Position() + step);
        });

    const auto& quads = simulator.Quads();
    ASSERT_NEAR(static_cast<double>(quads.size()), 120.0, 2.0);
    float worldMin = 1e9f, worldMax = -1e9f, localMin = 1e9f;
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        // The effects were seen in creation order: the world-space trail's particles come first.
        if (i < quads.size() / 2)
        {
            worldMin = std::min(worldMin, quads[i].position.z);
            worldMax = std::max(worldMax, quads[i].position.z);
        }
        else
        {
            localMin = std::min(localMin, quads[i].position.z);
        }
    }
    // The first frame moves the emitter to z = 4 / 60, about 0.07, before anything is emitted.
    EXPECT_LT(worldMin, 0.2f) << "the first particles stay where the trail started";
    EXPECT_GT(worldMax, 3.7f);
    EXPECT_GT(localMin, 3.7f) << "local particles ride along with the emitter at z = 4";
}

TEST_F(ParticleSimulatorTest, ADestroyedEffectStopsEmittingAndItsParticlesLiveOut)
{
    ParticleSettings settings = Settings("Trail", 30.0f, 0, 0.5f);
    settings.loop = true;
    ParticleEffect& effect = Effect(settings);
    Run(0.3f);
    const std::size_t before = simulator.ParticleCount();
    // About 9 particles are expected after 0.3 seconds at 30 per second, and the shortest life of
    // 0.425 seconds has not run out.
    ASSERT_GT(before, 5u);

    scene.Destroy(effect.GetSceneObject());
    // A scene frame of zero length passes between the destroy and the next update, so no scene
    // time is added.
    scene.Frame(0.0f);
    simulator.Update(scene, FRAME);
    EXPECT_LE(simulator.ParticleCount(), before);
    EXPECT_GT(simulator.ParticleCount(), 0u) << "the live particles are not cut off";
    // Longer than the full lifetime of 0.5 seconds, so even the youngest particle is dead
    // afterwards.
    Run(0.6f);
    EXPECT_EQ(simulator.ParticleCount(), 0u);
    EXPECT_EQ(simulator.EffectCount(), 0u) << "the effect's state is dropped with its last particle";
}

TEST_F(ParticleSimulatorTest, ClearingDropsTheLiveParticles)
{
    ParticleEffect& effect = Effect(Settings("Burst", 0.0f, 10, 5.0f));
    simulator.Update(scene, FRAME);
    ASSERT_EQ(simulator.ParticleCount(), 10u);
    effect.Clear();
    simulator.Update(scene, FRAME);
    EXPECT_EQ(simulator.ParticleCount(), 0u);

    // All three requests arrive before one update. The clear removes live particles but does not
    // cancel the play made before it, so two bursts of 10 come out.
    effect.Play();
    effect.Stop(true);
    effect.Play();
    simulator.Update(scene, FRAME);
    EXPECT_EQ(simulator.ParticleCount(), 20u) << "a clear before new plays keeps their bursts";
}

TEST_F(ParticleSimulatorTest, SizeAndColourFollowTheParticlesAge)
{
    ParticleSettings settings = Settings("Burst", 0.0f, 1, 1.0f);
    settings.startSize = 1.0f;
    settings.endSize = 0.0f;
    settings.colorOverLifetime =
        Gradient({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    Effect(settings);
    // A frame of zero length still emits the burst, at age 0, so the start values can be compared
    // exactly.
    simulator.Update(scene, 0.0f);
    ASSERT_EQ(simulator.Quads().size(), 1u);
    EXPECT_FLOAT_EQ(simulator.Quads()[0].size, 1.0f);
    EXPECT_FLOAT_EQ(simulator.Quads()[0].color.a, 1.0f);

    simulator.Update(scene, 0.4f); // 40 to 47 % of a life of 0.85 to 1 second
    // At age fraction a, size and alpha are both 1 - a, red is 1 - a and blue is a. With a between
    // 0.40 and 0.47 the size lies between 0.53 and 0.60; the limits leave a little room.
    const ParticleQuad& q = simulator.Quads()[0];
    EXPECT_GT(q.size, 0.52f);
    EXPECT_LT(q.size, 0.61f);
    // Both fall from 1 to 0 in a straight line, so they agree whatever lifetime the particle drew.
    EXPECT_NEAR(q.color.a, q.size, 1e-4f);
    EXPECT_GT(q.color.b, 0.39f);
    EXPECT_LT(q.color.r, 0.61f);
}

struct StyleCase
{
    const char* style;
    const char* expectation;
    // Gets the offset from the emitter after one second: the mean of all particles, or a single
    // particle for Ring.
    std::function<bool(const Vec3& offset)> holds;
};

TEST_F(ParticleSimulatorTest, EachStyleSendsItsParticlesItsOwnWay)
{
    const std::vector<StyleCase> cases{
        {"Puff", "rises", [](const Vec3& d) { return d.y > 0.0f; }},
        {"Smoke", "rises slowly", [](const Vec3& d) { return d.y > 0.0f && glm::length(d) < 0.4f; }},
        {"Sparks", "falls back below the emitter", [](const Vec3& d) { return d.y < 0.0f; }},
        {"Trail", "stays behind the forward-facing emitter", [](const Vec3& d) { return d.z < 0.0f; }},
        {"Ring", "spreads flat",
         [](const Vec3& d) { return std::abs(d.y) < 1e-3f && glm::length(d) > 0.5f; }},
    };
    for (const StyleCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.style) + " " + c.expectation);
        // Each style gets a scene and simulator of its own, so no particles from an earlier case
        // enter the mean.
        Scene own;
        ParticleSimulator sim;
        SceneObject& object = own.CreateObject(c.style);
        object.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
        ParticleSettings settings = Settings(c.style, 0.0f, 40, 5.0f);
        object.AddComponent<ParticleEffect>(settings);
        for (int i = 0; i < 60; ++i)
        {
            sim.Update(own, FRAME);
        }
        Vec3 mean(0.0f);
        for (const ParticleQuad& q : sim.Quads())
        {
            mean += q.position - Vec3(0.0f, 5.0f, 0.0f);
        }
        // The mean divides by a fixed 40, so the count has to be right before it is used.
        ASSERT_EQ(sim.Quads().size(), 40u);
        // The particles of a ring spread to all sides and their mean lies near the centre, which
        // would hide the spread. One particle shows it.
        const Vec3 offset =
            c.style == std::string("Ring") ? sim.Quads()[0].position - Vec3(0.0f, 5.0f, 0.0f) : mean / 40.0f;
        EXPECT_TRUE(c.holds(offset)) << offset.x << ", " << offset.y << ", " << offset.z;
    }
}

TEST_F(ParticleSimulatorTest, TheSameFramesGiveTheSameParticlesAndLeaveTheGamesRandomAlone)
{
    ParticleSettings settings = Settings("Confetti", 40.0f, 20, 2.0f);
    settings.loop = true;
    Effect(settings);
    Random gameRandom(7);
    const Installed<Random>::Scope installed(gameRandom);
    // Taken from a second generator with the same seed, so the shared one is not advanced. A
    // single draw from it during the updates would make the last check fail.
    const float expectedNext = Random(7).Value();

    ParticleSimulator other;
    for (int i = 0; i < 30; ++i)
    {
        // Both simulators read the same effect, so neither may use up its play request or keep its
        // progress in it.
        simulator.Update(scene, FRAME);
        other.Update(scene, FRAME);
    }
    ASSERT_EQ(simulator.Quads().size(), other.Quads().size());
    for (std::size_t i = 0; i < simulator.Quads().size(); ++i)
    {
        EXPECT_EQ(simulator.Quads()[i].position, other.Quads()[i].position);
        EXPECT_EQ(simulator.Quads()[i].color, other.Quads()[i].color);
    }
    EXPECT_EQ(Random::Shared().Value(), expectedNext);
}

TEST_F(ParticleSimulatorTest, TheCapLimitsAllEffectsTogether)
{
    ParticleSimulator capped(1, 50);
    Effect(Settings("Burst", 0.0f, 40, 5.0f));
    Effect(Settings("Burst", 0.0f, 40, 5.0f));
    capped.Update(scene, FRAME);
    // The two bursts ask for 80 particles: with 40 from one, only 10 places are left for the
    // other.
    EXPECT_EQ(capped.ParticleCount(), 50u);
    EXPECT_THROW(ParticleSimulator(1, 0), std::out_of_range);
}

TEST_F(ParticleSimulatorTest, ABadFrameTimeIsRefused)
{
    Effect(Settings("Burst", 0.0f, 3, 5.0f));
    EXPECT_THROW(simulator.Update(scene, -0.1f), std::out_of_range);
    EXPECT_THROW(simulator.Update(scene, std::nanf("")), std::out_of_range);
    // The burst still comes out in full, so the refused frames did not use up the play.
    simulator.Update(scene, FRAME);
    EXPECT_EQ(simulator.ParticleCount(), 3u) << "a refused frame changes nothing";
}

} // namespace
} // namespace Engine
