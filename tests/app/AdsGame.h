#pragma once
// The whole headless game of StoreGame.h started on a profile of the test's choosing, with or without the
// player's earlier consent, and kept across restarts on the same data folder; the test presses the real
// buttons of the menu, the popups and the ad overlay, and plays a match by dropping the player's car.

#include "StoreGame.h"

#include "engine/platform/UrlOpener.h"
#include "engine/storage/JsonRecord.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/UI/Ads/AdOverlay.h"
#include "game/UI/BoosterRewardedPopup.h"
#include "game/UI/FinalScreen.h"

#include <string>
#include <vector>

namespace App::Testing
{

class AdsGame : public StoreGame
{
protected:
    /// Stores a profile made of the defaults with these keys changed, and the consent when given, in a
    /// new data folder, then starts the game on it and runs it until the menu is shown.
    void Launch(const nlohmann::ordered_json& changes, bool consentGiven = true)
    {
        profile = std::make_unique<Engine::Testing::TempFolder>();
        if (consentGiven)
        {
            StoreAdConsent(profile->Path());
        }
        Tarvik::Model::Player defaults;
        defaults.Skin = "Skin_Pebble";
        defaults.Trail = "Trail_Default";
        nlohmann::ordered_json json = defaults.ToJson();
        json.update(changes);
        std::filesystem::create_directories(profile->Path());
        Engine::SettingsStore::Open(*profile / Engine::SettingsStore::DEFAULT_FILE_NAME)
            ->SetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY, Engine::WriteJson(json));
        Relaunch();
    }
    /// Closes the game and starts it again on the same data folder (a new session), up to the menu.
    void Relaunch()
    {
        EditConfig("GameConfig", [](nlohmann::json& c) { c["maxLoadingTimeSec"] = 0.1; });
        app.reset();
        Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = profile->Path().string();
        OpenToMenu(options);
        ASSERT_TRUE(MenuShown()) << "the menu never came";
        // The ad network answers its start while the menu comes up.
        Run(0.5f);
    }

    /// The open popups, last shown last.
    static std::vector<Tarvik::UI::Common::BasePopup*> Popups()
    {
        return Tarvik::UI::Common::ScreenController::Instance()->OpenPopups();
    }
    /// The open popup of class T, or null.
    template <typename T> static T* OpenPopup()
    {
        for (Tarvik::UI::Common::BasePopup* popup : Popups())
        {
            if (auto* found = dynamic_cast<T*>(popup); found != nullptr && popup->IsShow())
            {
                return found;
            }
        }
        return nullptr;
    }
    /// The object at a path inside a popup.
    static Engine::SceneObject& InPopup(Tarvik::UI::Common::BasePopup& popup, const std::string& path)
    {
        Engine::Transform* found = popup.GetTransform().Find(path);
        if (found == nullptr)
        {
            throw std::invalid_argument("no object " + path + " in the popup");
        }
        return found->GetSceneObject();
    }

    Tarvik::UI::AdOverlay& Overlay() const
    {
        return *Object("AdOverlay").GetComponent<Tarvik::UI::AdOverlay>();
    }
    /// The full-screen ad on screen, or null.
    const Sdk::Ads::Presentation* Showing() const { return Overlay().Network().Showing(); }
    /// Waits until the ad on screen can be closed (a video: until it paid), then presses its close button.
    void WatchAndClose()
    {
        const auto closable = [this]
        {
            const Sdk::Ads::Presentation* ad = Showing();
            return ad->format == Sdk::Ads::AdFormat::Rewarded ? ad->rewarded : ad->CanClose();
        };
        for (int i = 0; i < 1200 && Showing() && !closable(); ++i)
        {
            Step();
        }
        ASSERT_NE(Showing(), nullptr) << "an ad is on screen";
        Press(*Overlay().CloseButton());
        Run(0.2f);
    }
    /// The links the game opened.
    std::vector<std::string> OpenedLinks() const
    {
        return app->GetScene().GetService<Engine::UrlOpener>()->OpenedUrls();
    }
    template <typename T> bool Showing() const
    {
        return dynamic_cast<T*>(Tarvik::UI::Common::ScreenController::Instance()->CurrentScreen()) != nullptr;
    }

    /// Plays one match from the menu: play is pressed, a booster offer before it is closed, the player's
    /// car drops off the field at once, an interstitial after it is closed through the overlay, and the
    /// final screen goes back to the menu.
    void PlayOneMatch()
    {
        Press(Object("UIRoot/Screens/MenuScreen/PlayButton"));
        Run(0.5f);
        if (auto* offer = OpenPopup<Tarvik::UI::BoosterRewardedPopup>())
        {
            Press(InPopup(*offer, "Dialog/CloseButton"));
            Run(0.5f);
        }
        Tarvik::Core::Meta& meta = *app->GetMeta();
        ASSERT_TRUE(meta.Game().IsPlaying()) << "the match started";
        Tarvik::Core::Cars::Car& car = *meta.Game().CarsManager().PlayerCar();
        const Engine::Vec3 p = car.GetTransform().Position();
        car.GetTransform().SetPosition(Engine::Vec3(p.x, -8, p.z));
        for (int i = 0; i < 900 && !Showing<Tarvik::UI::FinalScreen>(); ++i)
        {
            Step();
            if (Showing() != nullptr)
            {
                EXPECT_FALSE(meta.Game().IsPlaying()) << "no ad while the player's match runs";
                WatchAndClose();
            }
        }
        ASSERT_TRUE(Showing<Tarvik::UI::FinalScreen>()) << "the final screen came";
        meta.Game().FinishGameForBots();
        meta.GoToMenu();
        Run(0.5f);
    }
};

} // namespace App::Testing
