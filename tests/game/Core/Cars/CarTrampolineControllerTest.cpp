// The trampoline flight pose: the tilt by launch direction, holding over a trampoline, levelling out, and the
// contacts with trampolines that the controller reports.

#include "CarsFixture.h"

#include "engine/physics/Collision.h"
#include "game/Configuration/TrampolinesConfig.h"
#include "game/Core/Cars/CarTrampolineController.h"

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Checks the pose a car takes in flight after a trampoline launch, read from the extra rotation
// root between the car and its view. SetCarRotationForTrampoline starts a routine that blends to a
// tilt, holds it while a trampoline lies below, and ends when the trampoline is gone or the race
// stops. The tests launch by calling it directly, run frames and compare the root's local pose.
// The last one instead drives the car into a trampoline wall and checks the reported contact.
constexpr float MAX_TILT = 20.0f; ///< jumpViewRootAngle, degrees
constexpr float LIFT = 0.5f;      ///< jumpViewRootPositionY, world units

// Fixes tilt, lift and both blend times, so the frame counts in the tests can be reasoned about:
// 0.2 s is 10 frames.
class CarTrampolineControllerTest : public CarsTest
{
protected:
    void SetUp() override
    {
        Load({{"TrampolinesConfig",
               {{"jumpViewRootAngle", MAX_TILT},
                {"jumpViewRootPositionY", LIFT},
                {"jumpBeginRotationDuration", 0.2},
                {"jumpCompleteRotationDuration", 0.2}}}});
    }

    /// A started floating car facing +z above a trampoline-layer box, so the flight holds.
    Car& FlyingCar()
    {
        trampoline = &AddBox("Trampoline", Layer("trampoline"), {0, 0, 0}, {4, 1, 4});
        Car& car = MakeCar("FloatingCar", {0, 5, 0});
        car.StartMotion();
        return car;
    }

    // The node that receives tilt and lift; the car's own transform is left out of the comparison.
    static Engine::Transform& Root(const Car& car)
    {
        return *car.TrampolineController().AdditionalRotationRoot();
    }

    // The box made by the latest FlyingCar call. It is not cleared when a test destroys the box,
    // so do not use it after that.
    Engine::SceneObject* trampoline = nullptr;
};

TEST_F(CarTrampolineControllerTest, TheViewRootHangsUnderTheAdditionalRotationRoot)
{
    Car& car = MakeCar("FloatingCar", {0, 5, 0});
    Engine::Transform& root = Root(car);
    EXPECT_EQ(root.GetSceneObject().Name(), "AdditionalRotationRoot");
    EXPECT_EQ(root.Parent(), &car.GetTransform());
    EXPECT_EQ(car.ViewRoot().Parent(), &root);
}

struct TiltCase
{
    float a;     ///< launch direction relative to the car's heading, degrees clockwise seen from above
    float pitch; ///< in units of the largest tilt
    float roll;  ///< in units of the largest tilt
};

TEST_F(CarTrampolineControllerTest, TheTiltFollowsTheLaunchDirectionAndHoldsOverATrampoline)
{
    // Pitch falls evenly with the angle from straight ahead, 1 - |a| / 90: full at 0, none at 90,
    // and -0.5 at 135, which is -10 degrees here. Roll has opposite signs for 90 and -90, but 135
    // and -135 share one pose.
    const TiltCase cases[] = {{0, 1, 0}, {90, 0, -1}, {-90, 0, 1}, {135, -0.5f, -0.5f}, {-135, -0.5f, -0.5f}};
    for (const TiltCase& c : cases)
    {
        SCOPED_TRACE(c.a);
        Car& car = FlyingCar();
        // Turns the forward axis by the case's angle; 90 gives +x, the car's right.
        const Engine::Vec3 direction = Engine::Math::AngleAxis(c.a, Engine::Math::UP) * Engine::Vec3(0, 0, 1);
        car.TrampolineController().SetCarRotationForTrampoline(direction);
        Frames(30); // well past the blend-in; the box below keeps the full tilt
        ASSERT_TRUE(car.TrampolineController().TrampolineRotationRoutine().IsRunning());
        const Engine::Quat tilt = Engine::Math::Euler(Engine::Vec3(c.pitch * MAX_TILT, 0, c.roll * MAX_TILT));
        EXPECT_NEAR(Engine::Math::Angle(Root(car).LocalRotation(), tilt), 0.0f, 0.05f);
        EXPECT_NEAR(glm::length(Root(car).LocalPosition() - Engine::Vec3(0, LIFT, 0)), 0.0f, 1e-5f);
        // Car and box both go before the next case, which builds its own pair at the same places.
        scene.Destroy(car.GetSceneObject());
        scene.Destroy(*trampoline);
        Frames(1);
    }
}

TEST_F(CarTrampolineControllerTest, LeavingTheTrampolineLevelsOutAndASecondLaunchStartsNoSecondFlight)
{
    Car& car = FlyingCar();
    const Engine::Vec3 forward(0, 0, 1);
    car.TrampolineController().SetCarRotationForTrampoline(forward);
    // A copy of the handle, kept to show that this very flight ends, whatever the controller holds
    // later.
    const Engine::RoutineHandle flight = car.TrampolineController().TrampolineRotationRoutine();
    Frames(2);
    // Comes while the first flight is still blending in. Had it been accepted, the car would roll
    // to the right instead of pitching by the full 20 degrees.
    car.TrampolineController().SetCarRotationForTrampoline(Engine::Vec3(1, 0, 0));
    Frames(20);
    EXPECT_NEAR(
        Engine::Math::Angle(Root(car).LocalRotation(), Engine::Math::Euler(Engine::Vec3(MAX_TILT, 0, 0))),
        0.0f, 0.05f)
        << "still the first launch's pose";

    scene.Destroy(*trampoline);
    Frames(2);
    EXPECT_FALSE(car.TrampolineController().TrampolineRotationRoutine().IsRunning());
    EXPECT_FALSE(flight.IsRunning());
    // Together with the 2 frames above this gives 0.34 s for levelling out, more than the 0.2 s
    // configured.
    Frames(15);
    EXPECT_NEAR(Engine::Math::Angle(Root(car).LocalRotation(), Engine::Math::Identity()), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(Root(car).LocalPosition()), 0.0f, 1e-4f);
}

TEST_F(CarTrampolineControllerTest, WhenTheRaceStopsTheFlightEndsAndTheTiltStays)
{
    Car& car = FlyingCar();
    car.TrampolineController().SetCarRotationForTrampoline(Engine::Vec3(0, 0, 1));
    // Stops at 0.08 s of the 0.2 s blend, so the pose is partly tilted and differs from both end
    // positions.
    Frames(4);
    car.StopMotion();
    Frames(1);
    EXPECT_FALSE(car.TrampolineController().TrampolineRotationRoutine().IsRunning());
    const Engine::Quat pose = Root(car).LocalRotation();
    EXPECT_GT(Engine::Math::Angle(pose, Engine::Math::Identity()), 1.0f);
    // 0.6 s, three times the levelling time, so a car that still levelled out would be upright by
    // now.
    Frames(30);
    EXPECT_NEAR(Engine::Math::Angle(Root(car).LocalRotation(), pose), 0.0f, 1e-3f);
}

TEST_F(CarTrampolineControllerTest, TheBodyTouchingATrampolineIsReportedWithTheColliderAndNormal)
{
    // Stands across the path with its near face at z = 2.5, at the height of the car.
    Engine::SceneObject& wall = AddBox("Wall", Layer("trampoline"), {0, 5, 3}, {4, 4, 1});
    Car& car = MakeCar("FloatingCar", {0, 5, 0});
    std::vector<std::pair<Engine::Collider*, Engine::Vec3>> hits;
    car.Events().CarHitTrampoline.Add(
        [&](Car& hit, Engine::Collider& collider, Engine::Vec3 normal)
        {
            if (&hit == &car)
            {
                hits.emplace_back(&collider, normal);
            }
        });
    car.StartMotion();
    car.RigidBody().SetVelocity(Engine::Vec3(0, 0, 5));
    Frames(30);
    // One report for the hit, although the run goes on after it; it is fatal because the lines
    // below read hits[0].
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, wall.GetComponent<Engine::Collider>());
    EXPECT_LT(hits[0].second.z, -0.9f) << "the normal points back at the car";
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
