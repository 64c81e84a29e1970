// The wheels roll with the square of the speed, and the body rolls with the steering.

#include "CarsFixture.h"

#include "engine/core/Math.h"

namespace Tarvik::Core::Cars::Testing
{
namespace
{

class CarViewWheelsTest : public CarsTest
{
protected:
    void SetUp() override { Load(); }
    static float RollOf(const Car& car)
    {
        return Engine::Math::DeltaAngle(0.0f, car.ViewRoot().LocalEulerAngles().z);
    }
};

TEST_F(CarViewWheelsTest, TheWheelsRollBySpeedSquaredEveryPhysicsStep)
{
    Car& car = MakeCar("FloatingCar", {0, 3, 0}, true, "Skin_Comet");
    car.StartMotion();
    Frames(60); // up to its top speed
    const float before = car.CarViewController().WheelsAngle();
    float expected = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        const Engine::Vec3 v = car.Movement().RigidBodyVelocity();
        expected += glm::dot(v, v) * DT;
    }
    ASSERT_GT(expected, 1.0f);
    EXPECT_NEAR(car.CarViewController().WheelsAngle() - before, expected, 0.02f * expected);

    const float angle = car.CarViewController().WheelsAngle();
    const Engine::Quat spin = Engine::Math::Euler(Engine::Vec3(angle, 0.0f, 0.0f));
    int rolling = 0;
    for (const auto& wheel : car.CarView()->SpinningWheels())
    {
        const auto& steering = car.CarView()->TurningWheels();
        if (std::find(steering.begin(), steering.end(), wheel) == steering.end())
        {
            EXPECT_LT(Engine::Math::Angle(wheel->LocalRotation(), spin), 1e-2f)
                << wheel->GetSceneObject().Name();
            ++rolling;
        }
    }
    EXPECT_EQ(rolling, 2) << "the rear wheels only roll";
}

TEST_F(CarViewWheelsTest, SteeringRollsTheBodyAndASmallInputEasesItBack)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 3, 0});
    car.StartMotion();
    car.Turn(1.0f);
    EXPECT_NEAR(RollOf(car), Cars().Roll(), 1e-3f) << "roll x direction per call";
    car.Turn(-0.5f);
    EXPECT_NEAR(RollOf(car), 0.5f * Cars().Roll(), 1e-3f);
    for (int i = 0; i < 3; ++i)
    {
        car.Turn(1.0f);
    }
    const float rolled = RollOf(car);
    car.Turn(0.5f * Cars().RollDeadZone());
    EXPECT_NEAR(RollOf(car), rolled * (1.0f - Cars().RollDeceleration()), 1e-2f)
        << "inside the dead zone the roll eases back by the deceleration share";
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
