// The menu's car turns slowly on its stand in the headless game: only its view turns, the store and
// the match see it standing as it was built, and each menu turns it again.
#include "StoreGame.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/Configuration/CameraConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Core/MenuCarTurntable.h"
#include "game/Core/MoveAroundCamera.h"

#include <cmath>

namespace App::Testing
{
namespace
{

class MenuTurntableTest : public StoreGame
{
protected:
    // Looked up anew on each call; valid only after Start().
    Tarvik::Core::Cars::Car& PlayerCar() const { return *app->GetMeta()->Game().CarsManager().PlayerCar(); }
    /// Degrees between the car's view and the car itself, about the vertical axis.
    float ViewTurn() const
    {
        // The angle between two directions has no sign and stays within 0 to 180, so a turn of 200
        // degrees reads as 160.
        const Engine::Transform& view = PlayerCar().ViewRoot();
        return Engine::Math::Angle(view.Forward(), PlayerCar().GetTransform().Forward());
    }
    float TurnSpeed() const { return app->GetConfig().CameraConfig().MenuCarTurnSpeed(); }
    Tarvik::Core::MoveAroundCamera& Garage() const
    {
        return *app->GetScene().Find("MainCamera")->GetComponent<Tarvik::Core::MoveAroundCamera>();
    }
};

TEST_F(MenuTurntableTest, TheShippedMenuTurnsTheCarSlowly)
{
    Start();
    EXPECT_GT(TurnSpeed(), 5.0f) << "a turn a player sees, degrees per second";
    EXPECT_LT(TurnSpeed(), 60.0f) << "slow enough to look at the car";
}

TEST_F(MenuTurntableTest, OnlyTheViewOfTheMenuCarTurns)
{
    Start();
    const Engine::Vec3 position = PlayerCar().GetTransform().Position();
    const Engine::Quat rotation = PlayerCar().GetTransform().Rotation();
    const float before = app->GetMeta()->Turntable()->Angle();
    Run(2.0f);
    // The turntable's angle may wrap past 360 during the run: from 350 to 10 gives 10 - 350 + 360
    // = 20, where the plain difference would be -340. The result is right only for less than one
    // full turn.
    const float turned = std::fmod(app->GetMeta()->Turntable()->Angle() - before + 360.0f, 360.0f);
    // The tolerance equals 0.05 seconds of turning, whatever the configured speed.
    EXPECT_NEAR(turned, 2.0f * TurnSpeed(), 0.05f * TurnSpeed()) << "two seconds of turning";
    const float now = app->GetMeta()->Turntable()->Angle();
    // Folds the turntable's 0 to 360 into the 0 to 180 that ViewTurn can report.
    EXPECT_NEAR(ViewTurn(), now > 180.0f ? 360.0f - now : now, 0.5f) << "the view shows the turn";
    EXPECT_LT(glm::distance(PlayerCar().GetTransform().Position(), position), 1e-4f)
        << "the car itself stands where it was";
    // The saved rotation applied to +z gives the direction the car faced before the run.
    EXPECT_LT(Engine::Math::Angle(PlayerCar().GetTransform().Forward(), rotation * Engine::Vec3(0, 0, 1)),
              0.01f)
        << "and faces the field's centre";
}

TEST_F(MenuTurntableTest, TheStoreSeesTheCarStandingAndTheMenuTurnsItAgain)
{
    Start();
    Run(1.5f);
    // Must hold first: had the car not turned yet, the near-zero checks below would pass without
    // anything having straightened it.
    ASSERT_GT(ViewTurn(), 10.0f);

    Press(Object("UIRoot/Screens/MenuScreen/StoreButton"));
    ASSERT_TRUE(Garage().GettingCloser());
    EXPECT_LT(ViewTurn(), 0.01f) << "the store's camera flies to a car standing as it was built";
    // Long enough for the camera to arrive, so the next checks see the store at rest.
    Run(3.0f);
    EXPECT_FALSE(Garage().IsFlying());
    EXPECT_LT(ViewTurn(), 0.01f) << "the car stands still while the store shows it";

    Press(StoreObject("GeneralElements/CloseButton"));
    ASSERT_TRUE(Garage().MovingAway());
    EXPECT_LT(ViewTurn(), 0.01f) << "still standing while the camera flies back";
    Run(2.0f);
    // The flight back is over by now, so the last second is spent in the menu with the car free to
    // turn.
    ASSERT_FALSE(Garage().IsFlying());
    Run(1.0f);
    EXPECT_GT(ViewTurn(), 10.0f) << "back in the menu the car turns again";
}

TEST_F(MenuTurntableTest, PlayLevelsTheCarBeforeTheMatch)
{
    Start();
    Run(1.5f);
    ASSERT_GT(ViewTurn(), 10.0f);
    Press(Object("UIRoot/Screens/MenuScreen/PlayButton"));
    Run(0.2f);
    EXPECT_LT(ViewTurn(), 0.01f) << "the match starts with the car's view along the car";
    const float angle = app->GetMeta()->Turntable()->Angle();
    Run(1.0f);
    // Compared exactly on purpose: even one small step of turning during that second would change
    // the value.
    EXPECT_EQ(app->GetMeta()->Turntable()->Angle(), angle) << "nothing turns it once the menu is left";
}

} // namespace
} // namespace App::Testing
