// The landing shock wave in a real physics world: whom it pushes, how hard and for how long it lives.

#include "game/Core/Cars/CarsFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/TrampolinesConfig.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/ShockWave.h"

namespace Tarvik::Core::Cars::Testing
{
namespace
{

constexpr float MASS = 2.0f;      ///< the floating car's mass
constexpr float HIT_POWER = 3.0f; ///< shockWaveHitPower
constexpr float RADIUS = 5.0f;    ///< shockWaveRadius, world units
constexpr float LIFETIME = 0.5f;  ///< shockWaveTime, seconds

class ShockWaveTest : public CarsTest
{
protected:
    void SetUp() override
    {
        Load(
            {{"TrampolinesConfig",
              {{"shockWaveHitPower", HIT_POWER}, {"shockWaveRadius", RADIUS}, {"shockWaveTime", LIFETIME}}}});
        Frames(1);
    }

    /// A floating car that stands still but can be pushed (dynamic, not driving), its trigger on.
    Car& StandingCar(const Engine::Vec3& position)
    {
        Car& car = MakeCar("FloatingCar", position, false);
        car.RigidBody().SetIsKinematic(false);
        car.TriggerCollider().SetEnabled(true);
        return car;
    }

    const Configuration::TrampolinesConfig& Trampolines() const
    {
        return Game().GameFieldConfig().Trampolines();
    }
};

TEST_F(ShockWaveTest, TheWavePushesEveryOtherCarItReachesOnceAndSparesItsOwnAndFlyingCars)
{
    // A tile just under the flying car's trigger (and clear of its body) lets it be charged, as a launched
    // car is.
    AddBox("Tile", Layer("hexagon"), {-3, 4.68f, 0}, {2, 0.5f, 2});
    Car& maker = StandingCar({0, 5, 0});
    Car& near = StandingCar({2, 5, 2});
    Car& flying = StandingCar({-3, 5, 0});
    Car& far = StandingCar({12, 5, 0});
    Frames(1);
    flying.Movement().Charge();
    ASSERT_TRUE(flying.Movement().IsCharged());

    std::vector<ShockWave*> made;
    maker.Events().ShockWaveCreated.Add(
        [&](Car& car, ShockWave& wave)
        {
            if (&car == &maker)
            {
                made.push_back(&wave);
            }
        });
    maker.TrampolineController().CreateShockWave();
    ASSERT_EQ(made.size(), 1u);
    ShockWave& wave = *made.front();
    const Engine::Ref<ShockWave> waveRef(wave);
    EXPECT_EQ(wave.ProtectedObject(), &maker.GetSceneObject());
    EXPECT_FLOAT_EQ(wave.HitForce(), HIT_POWER);
    EXPECT_FLOAT_EQ(wave.Reach(), 0.0f) << "it starts from nothing";
    int pushes = 0;
    wave.CarShocked.Add([&](Car&) { ++pushes; });

    Frames(20); // 0.4 s of the 0.5
    ASSERT_TRUE(waveRef);
    EXPECT_GT(wave.Reach(), 5.0f * 0.7f);
    EXPECT_EQ(pushes, 1);
    ASSERT_EQ(wave.ShockedObjects().size(), 1u);
    EXPECT_EQ(wave.ShockedObjects().front().Get(), &near.GetSceneObject());
    const Engine::Vec3 expected = glm::normalize(Engine::Vec3(2, 0, 2)) * HIT_POWER / MASS;
    EXPECT_LT(glm::length(near.RigidBody().Velocity() - expected), 1e-3f);
    EXPECT_LT(glm::length(maker.RigidBody().Velocity()), 1e-4f);
    EXPECT_LT(glm::length(flying.RigidBody().Velocity()), 1e-4f);
    const Engine::Material& ring = wave.GetTransform()
                                       .Find("Ring")
                                       ->GetSceneObject()
                                       .GetComponent<Engine::MeshRenderer>()
                                       ->GetMaterial();
    EXPECT_LT(ring.color.a, 0.5f) << "fading out";

    Frames(10);
    ASSERT_TRUE(waveRef) << "kept by the scene's effect pool";
    EXPECT_FALSE(wave.GetSceneObject().ActiveInHierarchy()) << "gone once grown";
    EXPECT_EQ(Common::EffectPool::Of(scene).ShowingCount(), 0u);
    EXPECT_LT(glm::length(far.RigidBody().Velocity()), 1e-4f) << "beyond the radius";
    EXPECT_EQ(CountShown(Trampolines().ShockWavePrefab()), 0);

    // The next landing shows the same wave again, as a new one: from nothing, full colour, no car hit yet.
    made.clear();
    maker.TrampolineController().CreateShockWave();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front(), &wave);
    EXPECT_TRUE(wave.GetSceneObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(wave.Reach(), 0.0f);
    EXPECT_TRUE(wave.ShockedObjects().empty());
    EXPECT_FLOAT_EQ(ring.color.a, 1.0f) << "the colour it was built with";
    EXPECT_EQ(CountShown(Trampolines().ShockWavePrefab()), 1);
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
