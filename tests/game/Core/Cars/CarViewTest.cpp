// Skins, roll, wheels, effects, trails and the name label of a car.

#include "CarsFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarViewController.h"

namespace Tarvik::Core::Cars::Testing
{
namespace
{

class CarViewTest : public CarsTest
{
protected:
    void SetUp() override { Load(); }

    static float RollOf(const Car& car) { return car.ViewRoot().LocalEulerAngles().z; }
};

TEST_F(CarViewTest, ASkinScalesBothCapsulesFromThePlaceholdersRadii)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 1, 0}, true, "Skin_Pebble");
    const Engine::Collider& body = car.RigidbodyCollider();
    const Engine::Collider& trigger = car.TriggerCollider();
    const float bodyRadius = body.Radius();
    const float triggerRadius = trigger.Radius();
    ASSERT_EQ(car.CarView()->MultiplicationColliders(), 1.0f);

    for (const char* skin :
         {"Skin_Double", "Skin_Pebble", "Skin_Boulder", "Premium_Thunderhoof", "Skin_Pebble"})
    {
        SCOPED_TRACE(skin);
        car.CarViewController().SetupSkin(skin);
        ASSERT_NE(car.CarView(), nullptr);
        EXPECT_EQ(car.CarView()->GetSceneObject().Name(), skin);
        EXPECT_EQ(car.CarView()->GetTransform().Parent(), &car.ViewRoot());
        const float factor = car.CarView()->MultiplicationColliders();
        EXPECT_FLOAT_EQ(body.Radius(), bodyRadius * factor);
        EXPECT_FLOAT_EQ(trigger.Radius(), triggerRadius * factor);
    }
    car.CarViewController().SetupSkin("Skin_Double");
    EXPECT_FLOAT_EQ(body.Radius(), 2 * bodyRadius);
    EXPECT_FLOAT_EQ(trigger.Radius(), 2 * triggerRadius);
}

TEST_F(CarViewTest, RollStopsAtTheLimitAndDecaysByTheRollStepWithoutSteering)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 3, 0});
    car.StartMotion();
    for (int i = 0; i < 20; ++i)
    {
        car.Turn(1);
    }
    const float limit = Cars().MaxAllowedRoll();
    EXPECT_GE(RollOf(car), limit - 1e-3f);
    EXPECT_LT(RollOf(car), limit + Cars().Roll());
    Frames(1); // this step still counts the steering above

    car.ViewRoot().SetLocalRotation(Engine::Math::AngleAxis(20.0f, Engine::Math::FORWARD));
    car.Turn(1);
    EXPECT_NEAR(RollOf(car), 20.0f, 1e-3f) << "beyond the limit steering adds no roll";
    Frames(1);
    EXPECT_NEAR(RollOf(car), 20.0f - Cars().Roll(), 1e-3f);
    Frames(1);
    EXPECT_NEAR(RollOf(car), 20.0f - 2 * Cars().Roll(), 1e-3f);
}

TEST_F(CarViewTest, WheelsSteerWithTheTurnRate)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 3, 0}, true, "Skin_Comet");
    car.StartMotion();
    car.Turn(1);
    Frames(3);
    const float expected = Cars().WheelsMaxAngle() * car.Movement().YawSpeed() / Cars().Yaw();
    for (const auto& wheel : car.CarView()->TurningWheels())
    {
        EXPECT_NEAR(Engine::Math::DeltaAngle(0.0f, wheel->LocalEulerAngles().y), expected, 1e-2f);
    }
    EXPECT_GT(car.CarViewController().WheelsAngle(), 0.0f) << "the wheels roll as the car falls";
}

TEST_F(CarViewTest, JumpAndFallOutEffectsLastThreeSeconds)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 3, 0});
    car.CarViewController().SpawnJumpEffect();
    car.CarViewController().SpawnFalloutVFX();
    Frames(100);
    EXPECT_EQ(CountShown(Cars().JumpEffect()), 1);
    EXPECT_EQ(CountShown(Cars().FallOutEffect()), 1);
    Frames(60);
    EXPECT_EQ(CountShown(Cars().JumpEffect()), 0);
    EXPECT_EQ(CountShown(Cars().FallOutEffect()), 0);
}

TEST_F(CarViewTest, ShowTrailTwiceStartsTheDriftingShowOnce)
{
    const Configuration::TrailConfigObject& trail = Cars().Trails().at(1);
    Car& car = MakeCar(Cars().CarPrefab(), {0, 1, -10}, true, "Skin_Pebble", &trail);
    CarTrails& trails = car.Trails();
    ASSERT_NE(trails.Trail(0), nullptr);
    EXPECT_EQ(trails.Trail(0)->GetSceneObject().Name(), trail.Trail());
    EXPECT_FALSE(trails.Trail(0)->IsPlaying());

    trails.ShowTrail();
    trails.ShowTrail();
    EXPECT_TRUE(trails.IsSteering());
    EXPECT_EQ(trails.Trail(0)->PlayCount(), 1);
    EXPECT_EQ(trails.Trail(1)->PlayCount(), 1);

    int frames = 0;
    while (trails.IsSteering() && frames < 1000)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(trails.IsSteering());
    EXPECT_GT(frames, 10) << "the pivot goes once round";
    EXPECT_FALSE(trails.Trail(0)->IsPlaying());
    EXPECT_EQ(car.GetTransform().Parent(), &trails.DummyPivotObject()->GetTransform());
    EXPECT_NEAR(trails.DummyPivotObject()->GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(CarViewTest, SkinChangedDuringTheShowStaysWhereTheShowMovedIt)
{
    Car& car = MakeCar(Cars().CarPrefab(), {0, 1, -10}, true, "Skin_Pebble", &Cars().Trails().at(2));
    car.Trails().ShowTrail();
    Frames(15);
    ASSERT_TRUE(car.Trails().IsSteering());
    const Engine::Vec3 shown = car.CarView()->GetTransform().Position();
    car.CarViewController().SetupSkin("Skin_Marlin");
    EXPECT_NEAR(glm::distance(car.CarView()->GetTransform().Position(), shown), 0.0f, 1e-4f);
}

TEST_F(CarViewTest, ABotsNameLabelFacesTheCamera)
{
    Engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().SetRotation(Engine::Math::Euler(Engine::Vec3(30, 45, 0)));
    BotCar& bot = MakeBot({0, 1, 0});
    bot.SetName("Zed-");
    Frames(1);
    Engine::Transform* label = bot.GetTransform().Find("NameLabel");
    ASSERT_NE(label, nullptr);
    const Engine::Vec3 away = cameraObject.GetTransform().Rotation() * Engine::Vec3(0, 0, -1);
    EXPECT_NEAR(glm::dot(label->Forward(), away), 1.0f, 1e-4f);
    EXPECT_EQ(bot.BotName(), "Zed-");
    EXPECT_EQ(label->GetSceneObject().GetComponent<Engine::TextMesh>()->Text(), "Zed-");
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
