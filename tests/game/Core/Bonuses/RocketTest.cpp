// A rocket's flight (homing, height limit, lost target, lifetime) and what its hits do to cars.

#include "RocketsFixture.h"
#include "game/Common/EffectPool.h"

namespace Tarvik::Core::Bonuses::Testing
{
namespace
{

// A quaternion and its negative describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between them, so this tolerance allows about half a
// degree.
void ExpectSameRotation(const Engine::Quat& a, const Engine::Quat& b)
{
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Launch performs the first flight step itself, so the results are checked right after the call
// with no frame in between.
TEST_F(RocketsTest, TheFirstStepTurnsByTheClampedLerpFactorAndMovesAlongTheNewForward)
{
    struct Case
    {
        const char* name;
        float frameTime; ///< seconds
    };
    // rocketRotationSpeed 4: 0.08 of the way in a 0.02 s frame; 1.2, clamped to all of it, in 0.3 s.
    const Case cases[] = {{"a part of the way", DT}, {"clamped to the whole way", 0.3f}};
    LoadRockets({{"RocketLauncherConfig", {{"rocketRotationSpeed", 4.0}}}});
    float x = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        x += 50;
        Car& owner = MakeCar("FloatingCar", {x, 1, -20});
        Car& target = MakeCar("FloatingCar", {x + 10, 2, 10}, false);
        const Engine::Vec3 start(x, 3, 0);
        Rocket& rocket = LooseRocket(owner, true, start);
        // This frame sets the frame time that Launch then uses for its first step, so it has to
        // run before the launch.
        scene.Frame(c.frameTime);

        // The factor is capped at 1, because 4 * 0.3 = 1.2 would otherwise turn the rocket past
        // the target.
        const float t = std::min(1.0f, 4.0f * c.frameTime);
        const Engine::Quat look = Engine::Math::LookRotation(target.GetTransform().Position() - start);
        const Engine::Quat expected = Engine::Math::Lerp(Engine::Math::Identity(), look, t);
        rocket.Launch(&target, RocketConfig(), Cars());
        ExpectSameRotation(rocket.GetTransform().Rotation(), expected);
        const Engine::Vec3 forward = expected * Engine::Math::FORWARD;
        // The turn comes before the move: the step follows the new forward direction, not the one
        // the rocket had before the launch.
        const Engine::Vec3 moved = start + RocketConfig().RocketSpeed() * c.frameTime * forward;
        EXPECT_NEAR(glm::distance(rocket.GetTransform().Position(), moved), 0, 1e-4f);
        EXPECT_EQ(rocket.LaunchTime(), static_cast<float>(Now()));
        // Removed so that it doesn't fly on during the next case.
        scene.Destroy(rocket.GetSceneObject());
    }
    EXPECT_EQ(launched, 2);
}

// The target lies far below the limit, so homing keeps pulling the rocket down and only the clamp
// holds it up.
TEST_F(RocketsTest, ARocketNeverFliesBelowTheLowestHeight)
{
    LoadRockets({{"RocketLauncherConfig", {{"rocketRotationSpeed", 20.0}}}});
    Car& owner = MakeCar("FloatingCar", {0, 1, -20});
    Car& target = MakeCar("FloatingCar", {0, -30, 30}, false);
    Rocket& rocket = LooseRocket(owner, false, {0, 4, 0});
    Frames(1);
    rocket.Launch(&target, RocketConfig(), Cars());
    const float lowest = RocketConfig().RocketFlingYMin();
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        ASSERT_GE(rocket.GetTransform().Position().y, lowest);
    }
    // Exact equality holds because the height is set to the limit itself, not brought close to it.
    EXPECT_EQ(rocket.GetTransform().Position().y, lowest) << "it ends up skimming at the limit";
}

TEST_F(RocketsTest, WithoutATargetTheRocketFliesStraightAndStartsItsTrail)
{
    LoadRockets();
    Car& owner = MakeCar("FloatingCar", {0, 1, -20});
    Car& target = MakeCar("FloatingCar", {8, 1, 10}, false);
    Rocket& rocket = LooseRocket(owner, false, {0, 3, 0});
    Engine::ParticleEffect& trail =
        *rocket.GetTransform().Find("Trail")->GetSceneObject().GetComponent<Engine::ParticleEffect>();
    Frames(1);
    EXPECT_FALSE(trail.IsPlaying());

    rocket.Launch(&target, RocketConfig(), Cars());
    EXPECT_TRUE(trail.IsPlaying());
    Frames(5);
    // The target vanishes in mid-flight. The rocket then reports no target and keeps the rotation
    // it had reached, instead of steering towards the last known position.
    scene.Destroy(target.GetSceneObject());
    Frames(1);
    EXPECT_EQ(rocket.TargetCar(), nullptr);
    const Engine::Quat rotation = rocket.GetTransform().Rotation();
    const Engine::Vec3 before = rocket.GetTransform().Position();
    Frames(10);
    ExpectSameRotation(rocket.GetTransform().Rotation(), rotation);
    // The height is dropped from both vectors because the lower limit may hold the rocket level
    // while its nose still points down. The cross product with a unit heading measures the
    // sideways drift, which is zero on a straight course.
    const Engine::Vec3 flat =
        glm::normalize(Engine::Vec3(rotation * Engine::Math::FORWARD) * Engine::Vec3(1, 0, 1));
    const Engine::Vec3 travel = rocket.GetTransform().Position() - before;
    EXPECT_NEAR(glm::length(glm::cross(Engine::Vec3(travel.x, 0, travel.z), flat)), 0, 1e-3f)
        << "straight on along its heading";
}

TEST_F(RocketsTest, ARocketSelfDestructsAfterItsLifetimeLeavingItsEffectForItsDuration)
{
    LoadRockets({{"RocketLauncherConfig", {{"rocketDestructionTime", 0.5}}}});
    Car& owner = MakeCar("FloatingCar", {0, 1, -20});
    Engine::Ref<Rocket> rocket(LooseRocket(owner, false, {0, 3, 0}));
    // Read now because the rocket, and its effect settings with it, will be gone when the value is
    // needed.
    const float duration = rocket->Effects().durationOutsideExplosionVFX;
    Frames(1);
    rocket->Launch(nullptr, RocketConfig(), Cars());
    const double launchTime = Now();
    // The loop ends when the rocket is destroyed, or at 2 s if it never is.
    while (rocket && Now() < 2)
    {
        Frames(1);
    }
    EXPECT_FALSE(rocket);
    // The lifetime must have passed completely, while the next check allows at most two and a half
    // frames, 0.05 s, of delay.
    EXPECT_GT(Now() - launchTime, 0.5);
    EXPECT_NEAR(Now() - launchTime, 0.5, 2.5 * DT);
    EXPECT_EQ(selfDestructed, 1);
    EXPECT_EQ(hits, 0);

    // Were the effect a child of the rocket, it would disappear together with it.
    ASSERT_EQ(InContainer("RocketSelfDestructEffect"), 1) << "the effect stays under the rocket's parent";
    Engine::SceneObject& effect = container->Find("RocketSelfDestructEffect")->GetSceneObject();
    EXPECT_TRUE(effect.GetComponent<Engine::ParticleEffect>()->IsPlaying());
    // Stops about five frames before the effect's time is up, and the ten frames that follow carry
    // it past the end.
    Frames(static_cast<int>(duration / DT) - 5);
    EXPECT_TRUE(effect.ActiveInHierarchy());
    Frames(10);
    EXPECT_FALSE(effect.ActiveInHierarchy()) << "hidden by the scene's effect pool once its time is over";
    EXPECT_EQ(Common::EffectPool::Of(scene).ShowingCount(), 0u);
}

// The last three fields are the expected outcome of one case. The pulse and sound fields are
// increases, not totals.
struct HitCase
{
    const char* name;
    bool ownerIsPlayer;
    bool targetIsPlayer;
    bool targetIsOwner;
    bool pushed;
    int heavyPulses;
    int explosionSounds;
};

// The explosion is heard when the player fired the rocket or was hit by it, but the heavy pulse
// comes only when the player was hit. A rocket that meets its own owner still explodes, yet gives
// no push and raises no hit event.
TEST_F(RocketsTest, AHitPushesAndHopsTheCarThenExplodesWithTheRightFeedback)
{
    const HitCase cases[] = {
        {"the player's rocket hits a bot", true, false, false, true, 0, 1},
        {"a bot's rocket hits a bot: silently", false, false, false, true, 0, 0},
        {"a bot's rocket hits the player", false, true, false, true, 1, 1},
        {"a rocket that comes back to its owner: no push", false, false, true, false, 0, 0},
    };
    LoadRockets();
    const float mass = 2.0f;
    float x = 0;
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        x += 50;
        Car& target = MakeCar("FloatingCar", {x + 1, 1, 6}, c.targetIsPlayer);
        // A dynamic body without the race's force model, so the push alone shows in its velocity.
        target.RigidBody().SetIsKinematic(false);
        Car& owner = c.targetIsOwner ? target : MakeCar("FloatingCar", {x, 1, -20}, c.ownerIsPlayer);
        Engine::Ref<Rocket> rocket(LooseRocket(owner, c.ownerIsPlayer, {x, 1.5f, 0}));
        Frames(1);
        // The counters run on through all the cases, so each case compares against the values it
        // started with.
        const int hitsBefore = hits;
        const int pulsesBefore = haptics.HeavyCount();
        const int soundsBefore = Plays(sound->RocketExplosion());
        rocket->Launch(&target, RocketConfig(), Cars());
        for (int i = 0; i < 100 && rocket; ++i)
        {
            Frames(1);
        }
        ASSERT_FALSE(rocket) << "it exploded on the car";
        // Confirms that the impact destroyed the rocket and not the end of its lifetime.
        EXPECT_EQ(selfDestructed, 0);
        EXPECT_EQ(InContainer("RocketHitEffect"), 1);
        // Removed so that the next case again finds exactly one effect in the container.
        scene.Destroy(container->Find("RocketHitEffect")->GetSceneObject());
        if (c.pushed)
        {
            const auto& config = RocketConfig();
            ASSERT_EQ(hits, hitsBefore + 1);
            // Only the horizontal part of the rocket's forward direction is scaled by the push
            // force. The upward part is a fixed setting, so a diving rocket makes the car hop just
            // the same.
            const Engine::Vec3 impulse(hitForward.x * config.ForcePushRocketHit(),
                                       config.HeightJumpRocketHit(),
                                       hitForward.z * config.ForcePushRocketHit());
            // An impulse changes velocity by impulse / mass. The velocity was recorded inside the
            // hit event, before later frames could alter it.
            EXPECT_NEAR(glm::distance(hitVelocity, impulse / mass), 0, 1e-3f);
        }
        else
        {
            EXPECT_EQ(hits, hitsBefore);
            EXPECT_NEAR(glm::length(target.RigidBody().Velocity()), 0, 1e-5f);
        }
        EXPECT_EQ(haptics.HeavyCount() - pulsesBefore, c.heavyPulses);
        EXPECT_EQ(Plays(sound->RocketExplosion()) - soundsBefore, c.explosionSounds);
        // Made kinematic again so that the pushed car stops moving while the remaining cases run.
        target.RigidBody().SetIsKinematic(true);
    }
}

} // namespace
} // namespace Tarvik::Core::Bonuses::Testing
