#include "UiTestScene.h"

#include "engine/ui/Image.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/UI/CarEventInfoPopup.h"
#include "game/UI/CarEventSuccessPopup.h"
#include "game/UI/Common/BounceButtonClickAnimation.h"
#include "game/UI/MenuScreen.h"

#include <algorithm>

namespace Tarvik::UI::Testing
{
namespace
{

const std::string PANEL = "Screens/MenuScreen/CarEventPanel";

class CarEventTest : public UiTestScene
{
protected:
    CarEventTest()
    {
        // The cars too, so that the panel and the popups show the real event car.
        library.LoadFolder(Core::Testing::ShippedDataFolder() / "templates" / "Cars");
        LoadTemplates();
        controller = &BuildInterface();
        // The store acts on the match, which this scene has not: here the menu hands the car out alone (the
        // store's part is played in the whole game).
        scene.Destroy(Object("Screens/MenuScreen/StoreView"));
        Step();
    }
    /// The menu shown as the flow shows it after every match.
    void ShowMenu()
    {
        const auto& levels = config->GameFieldConfig().Levels();
        controller->ShowScreen<MenuScreen>().Setup(meta, *config, nullptr, levels.at(0), levels.at(1),
                                                   meta.player);
        Run(0.5f);
    }
    template <typename T> T* OpenPopup() const
    {
        const auto popups = controller->OpenPopups();
        return popups.empty() ? nullptr : dynamic_cast<T*>(popups.back());
    }
    /// The object at a path inside a popup.
    static Engine::SceneObject& In(const Common::BasePopup& popup, const std::string& path)
    {
        Engine::Transform* found = popup.GetSceneObject().GetTransform().Find(path);
        if (found == nullptr)
        {
            throw std::invalid_argument("no object " + path + " in the popup");
        }
        return found->GetSceneObject();
    }
    bool PanelShown() const { return Object(PANEL).ActiveInHierarchy(); }
    bool ClaimActive() const
    {
        return Object(PANEL + "/ClaimButton").GetComponent<Engine::UI::Button>()->IsInteractable();
    }
    Engine::Color ClaimFace() const
    {
        return Object(PANEL + "/ClaimButton").GetComponent<Engine::UI::Image>()->Color();
    }
    bool ClaimBouncing() const
    {
        const auto* bounce =
            Object(PANEL + "/ClaimButton").GetComponent<Common::BounceButtonClickAnimation>();
        return bounce->Enabled() && bounce->IsBouncing();
    }

    const Configuration::CarsConfig& cars = config->CarsConfig();
    Common::ScreenController* controller = nullptr;
};

TEST_F(CarEventTest, FromTheIntroductionToTheCarInTheGarage)
{
    ASSERT_EQ(cars.EventWinsCount(), 5);
    ASSERT_EQ(cars.EventStartingWinsCount(), 0);
    const std::string car = cars.RewardedCar();

    // The first menu of a new profile introduces the event; the panel waits for the popup.
    ShowMenu();
    auto* info = OpenPopup<CarEventInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(meta.player.CarEventIsStarted);
    const std::string description =
        In(*info, "Dialog/Description").GetComponent<Engine::UI::Text>()->Content();
    EXPECT_NE(description.find('5'), std::string::npos) << description;
    EXPECT_EQ(description.find("{0}"), std::string::npos) << description;
    EXPECT_EQ(In(*info, "Dialog/Car/Name").GetComponent<Engine::UI::Text>()->Content(), "Goldbug");
    Press(In(*info, "Dialog/OkButton"));
    Run(0.5f);
    EXPECT_TRUE(controller->OpenPopups().empty());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextAt(PANEL + "/Progress/Amount"), "0/5");
    EXPECT_FALSE(ClaimActive());
    EXPECT_FALSE(ClaimBouncing());
    const Engine::Color waiting = ClaimFace();
    Press(Object(PANEL + "/ClaimButton"));
    Run(0.3f);
    EXPECT_TRUE(controller->OpenPopups().empty()) << "the claim button is inert until the car is won";

    // Wins are counted by the flow; each menu after a match shows them, with one event car in the panel.
    for (int wins = 1; wins <= 4; ++wins)
    {
        meta.player.EventWinsCount = wins;
        ShowMenu();
        EXPECT_TRUE(controller->OpenPopups().empty()) << "the introduction is shown once";
        EXPECT_EQ(TextAt(PANEL + "/Progress/Amount"), std::to_string(wins) + "/5");
        EXPECT_FLOAT_EQ(Object(PANEL + "/Progress/Fill").GetComponent<Engine::UI::Image>()->FillAmount(),
                        static_cast<float>(wins) / 5);
        EXPECT_FALSE(ClaimActive());
    }
    EXPECT_EQ(Object(PANEL + "/Car/ModelHolder").GetTransform().Children().size(), 1U);

    // Seven wins of five: the bar is full and the claim button bounces.
    meta.player.EventWinsCount = 7;
    ShowMenu();
    EXPECT_FLOAT_EQ(Object(PANEL + "/Progress/Fill").GetComponent<Engine::UI::Image>()->FillAmount(), 1.0f);
    EXPECT_NE(TextAt(PANEL + "/Progress/Amount"), "7/5") << "the label says the car can be claimed";
    EXPECT_TRUE(ClaimActive());
    EXPECT_TRUE(ClaimBouncing());
    const Engine::Color lit = ClaimFace();
    EXPECT_GT(lit.r + lit.g + lit.b, waiting.r + waiting.g + waiting.b + 0.5f)
        << "it lights up once the car is won, and was dimmed before";

    // Closed without taking it, nothing is handed out and the claim stays.
    Press(Object(PANEL + "/ClaimButton"));
    Run(0.5f);
    ASSERT_NE(OpenPopup<CarEventSuccessPopup>(), nullptr);
    Press(In(*OpenPopup<CarEventSuccessPopup>(), "Dialog/CloseButton"));
    Run(0.5f);
    EXPECT_TRUE(controller->OpenPopups().empty());
    EXPECT_FALSE(meta.player.CarEventIsFinished);
    EXPECT_TRUE(ClaimActive());

    // Taken: the car is owned and driven, the event is over and its panel gone for good.
    Press(Object(PANEL + "/ClaimButton"));
    Run(0.5f);
    auto* success = OpenPopup<CarEventSuccessPopup>();
    ASSERT_NE(success, nullptr);
    Press(In(*success, "Dialog/GetItButton"));
    Run(0.5f);
    EXPECT_TRUE(controller->OpenPopups().empty());
    EXPECT_TRUE(meta.player.CarEventIsFinished);
    EXPECT_EQ(meta.player.Skin, car);
    EXPECT_NE(std::find(meta.player.OpenSkins.begin(), meta.player.OpenSkins.end(), car),
              meta.player.OpenSkins.end());
    EXPECT_FALSE(PanelShown());
    const auto saved = Model::Player::Load(cars);
    EXPECT_TRUE(saved->CarEventIsFinished) << "the claim is saved";
    EXPECT_EQ(saved->Skin, car);

    ShowMenu();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(controller->OpenPopups().empty());
}

TEST_F(CarEventTest, ThePanelShowsTheEventCarInItsOwnColour)
{
    meta.player.CarEventIsStarted = true;
    ShowMenu();
    const auto* picture = Object(PANEL + "/Car/Picture").GetComponent<Engine::UI::Image>();
    EXPECT_EQ(picture->Sprite(), "Car");
    EXPECT_NE(picture->Color(), Engine::Color::White()) << "painted in the model's body colour";
    const Engine::SceneObject& holder = Object(PANEL + "/Car/ModelHolder");
    ASSERT_EQ(holder.GetTransform().Children().size(), 1U) << "the model of the event car";
    EXPECT_FALSE(holder.GetTransform().Children().front()->GetSceneObject().ActiveInHierarchy())
        << "the model itself never stands in the world";
}

} // namespace
} // namespace Tarvik::UI::Testing
