#pragma once
// The real application flow in a real scene: the match of MatchFixture.h, the five screens of the flow
// under a screen controller (with no widgets, so only their switching shows), the profile in a settings
// store in a temp folder; a test that needs ads attaches the local ad network (TestAdNetwork.h).

#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/Core/Flow/MatchFixture.h"
#include "game/Core/Meta.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "game/Support/TestAdNetwork.h"
#include "game/Support/TestServices.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/GameScreen.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/Screens.h"
#include "game/UI/TutorialScreen.h"

namespace Tarvik::Core::Testing
{

/// The shipped booster settings for pickups made in a test (the test's services hold the catalogue).
class ShippedPickUps
{
public:
    ShippedPickUps() : configs(Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config")) {}
    ShippedPickUps(const ShippedPickUps&) = delete;
    ShippedPickUps& operator=(const ShippedPickUps&) = delete;

    /// The gloves settings.
    std::shared_ptr<const Configuration::PickUpConfig> Gloves() const
    {
        return configs->Find(Configuration::PickUpConfigs::GLOVES_CONFIG);
    }

private:
    std::shared_ptr<const Configuration::PickUpConfigs> configs;
};

class FlowTest : public ::testing::Test
{
protected:
    static constexpr float DT = 0.02f;
    static constexpr float GROUND_TOP = -19.5f;

    FlowTest() { Engine::InitLog(); }

    /// Stores a profile built from the defaults with these keys changed.
    void StoreProfile(const nlohmann::ordered_json& changes)
    {
        Model::Player defaults;
        defaults.Skin = "Skin_Pebble";
        defaults.Trail = "Trail_Default";
        nlohmann::ordered_json json = defaults.ToJson();
        json.update(changes);
        store->SetString(Common::Prefs::PLAYER_DATA_KEY, Engine::WriteJson(json));
    }
    /// The stored profile.
    nlohmann::ordered_json Stored() const
    {
        return Engine::ParseJsonText(store->GetString(Common::Prefs::PLAYER_DATA_KEY), "stored");
    }

    /// Loads the configuration and templates, builds the scene's screens, cameras and the flow, and runs
    /// the first frame (the flow's start-up).
    void Build(const ConfigPatch& patch = {})
    {
        config = LoadMatchConfig(patch);
        templates = LoadMatchTemplates();
        templates->Install(scene.GetTemplates());
        scene.Instantiate("Ground");
        scene.GetTemplates().Register("NameLabel", [](Engine::SceneObject& root)
                                      { root.AddComponent<Engine::UI::Text>(); });

        UI::Common::ScreenControllerLinks links;
        links.screens = {Screen<UI::LoadingScreen>("LoadingScreen"),
                         Screen<UI::MenuScreen>("MenuScreen", UI::MenuScreenLinks{}),
                         Screen<UI::GameScreen>("GameScreen", UI::GameScreenLinks{{}, {}, "NameLabel"}),
                         Screen<UI::TutorialScreen>("TutorialScreen", UI::TutorialScreenLinks{}),
                         Screen<UI::FinalScreen>("FinalScreen", UI::FinalScreenLinks{})};
        scene.CreateObject("Screens").AddComponent<UI::Common::ScreenController>(std::move(links));

        auto& cameraObject = scene.CreateObject("MatchCamera");
        cameraObject.GetTransform().SetPosition(Engine::Vec3(0, 6, -8));
        auto& camera = cameraObject.AddComponent<FollowCamera>();
        attribution = &scene.CreateObject("Attribution");
        attribution->SetActive(false);
        meta = &scene.CreateObject("Meta").AddComponent<Meta>(
            MetaLinks{config, camera, {}, attribution, std::make_shared<UI::Screens>()});
        Frames(1);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(DT);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }

    /// The screen now shown.
    UI::Common::BaseScreen* Current() const
    {
        return UI::Common::ScreenController::Instance()->CurrentScreen();
    }
    template <typename T> bool Showing() const { return dynamic_cast<T*>(Current()) != nullptr; }

    /// Starts a match from the menu and lets the player's car fall at once; returns after the flow was told.
    void PlayAndFall()
    {
        meta->StartGame();
        Frames(2);
        Cars::Car& car = *meta->Game().CarsManager().PlayerCar();
        const Engine::Vec3 p = car.GetTransform().Position();
        car.GetTransform().SetPosition(Engine::Vec3(p.x, GROUND_TOP - 0.3f, p.z));
        Frames(2);
    }
    /// The final screen's way back to the menu.
    void BackToMenu()
    {
        meta->Game().FinishGameForBots();
        meta->GoToMenu();
        Frames(1);
    }

    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::Open(folder / "settings.db");
    Tarvik::Testing::TestServices services{*store, 5};
    std::shared_ptr<const Configuration::GameConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
    Engine::SceneObject* attribution = nullptr;
    Meta* meta = nullptr;

private:
    template <typename T, typename... Args>
    UI::Common::ObjectLink<UI::Common::BaseScreen> Screen(const char* name, Args&&... args)
    {
        Engine::SceneObject& object = scene.CreateObject(name);
        object.AddComponent<T>(std::forward<Args>(args)...);
        object.SetActive(false);
        return UI::Common::ObjectLink<UI::Common::BaseScreen>(object);
    }
};

} // namespace Tarvik::Core::Testing
