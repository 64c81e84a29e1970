// The car event's end in the whole headless game: the claimed car is owned, worn, and the store opens on it.
#include "StoreGame.h"

#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/CarEventSuccessPopup.h"

#include <algorithm>

namespace App::Testing
{
namespace
{

class CarEventClaim : public StoreGame
{
};

TEST_F(CarEventClaim, TheClaimedCarIsWornAndTheStoreOpensOnIt)
{
    Start();
    const Tarvik::Configuration::CarsConfig& cars = app->GetConfig().CarsConfig();
    Player().EventWinsCount = cars.EventWinsCount();
    // The menu is set up again, as after a match.
    app->GetMeta()->LoadNextLevel();
    Run(0.5f);
    const std::string panel = "UIRoot/Screens/MenuScreen/CarEventPanel";
    Press(Object(panel + "/ClaimButton"));
    Run(0.5f);
    const auto popups = Tarvik::UI::Common::ScreenController::Instance()->OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    auto* success = dynamic_cast<Tarvik::UI::CarEventSuccessPopup*>(popups.front());
    ASSERT_NE(success, nullptr);
    Press(success->GetTransform().Find("Dialog/GetItButton")->GetSceneObject());
    Run(1.5f);

    EXPECT_TRUE(Player().CarEventIsFinished);
    EXPECT_EQ(Player().Skin, cars.RewardedCar());
    const auto& owned = Player().OpenSkins;
    EXPECT_NE(std::find(owned.begin(), owned.end(), cars.RewardedCar()), owned.end());
    EXPECT_TRUE(Store().IsStoreOpen()) << "the store opens on the new car";
    EXPECT_FALSE(Object(panel).ActiveSelf()) << "the event is over";
    EXPECT_EQ(StoredProfile()["Skin"], cars.RewardedCar()) << "and saved";
}

} // namespace
} // namespace App::Testing
