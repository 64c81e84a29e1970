#pragma once
// The scene's entry component: it loads the player profile, builds the match controller, the popup
// manager and the service objects, and moves the game through its places: loading screen, menu,
// pre-game, match, final screen and back to the menu. It advances the player's progression after every
// match, decides whether an interstitial follows the match, and counts the play time. The app gives it
// the configuration and the scene's cameras before it is first enabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Core/IMeta.h"
#include "game/Model/GamePlace.h"
#include "game/Model/MatchResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine
{
class SceneObject;
}
namespace Tarvik::AdsSystems
{
class BackgroundAdController;
}
namespace Tarvik::Configuration
{
class BotsConfig;
class GameFieldConfig;
class RewardPickUpData;
struct LevelInfo;
} // namespace Tarvik::Configuration
namespace Tarvik::RemoteConfigurations
{
class AbTestController;
}

namespace Tarvik::Core
{

class FollowCamera;
class IScreens;
class MenuCarTurntable;
class MoveAroundCamera;

/// What the app wiring gives the flow.
struct MetaLinks
{
    std::shared_ptr<const Configuration::GameConfig> config; ///< the root configuration record
    Engine::Ref<FollowCamera> followCamera;                  ///< the match camera
    Engine::Ref<MoveAroundCamera> storeCamera; ///< the garage camera of menu and store (may be empty)
    Engine::Ref<Engine::SceneObject>
        attributionObject;             ///< activated once the ad network has initialised (may be empty)
    std::shared_ptr<IScreens> screens; ///< the screens the flow shows (may be empty: none is shown)
};

class Meta : public Engine::Component, public IMeta
{
public:
    /// Frames per second the game is meant to run at (the app's loop paces the frames).
    static constexpr int TARGET_FRAME_RATE = 60;

    /// std::invalid_argument without a configuration or a follow camera.
    explicit Meta(MetaLinks links);
    ~Meta() override;

    /// Raised in Start once the profile is loaded, before the match is built; the app's wiring hands
    /// the profile, the configuration and the flow to the debug sheet here.
    Engine::Event<> ProfileLoaded;
    /// Raised in Start once the match is built and set up; the debug sheet is handed the match here.
    Engine::Event<> GameCreated;

    // IMeta (documented there).
    Model::Player& Player() override { return *player; }
    Core::Game& Game() override { return *game; }
    IGame& Match() override;
    SoundSettings& Sound() override { return *sound; }
    Core::PopUpsManager& PopUpsManager() override { return *popUpsManager; }
    std::int32_t SessionMatchesCount() const override { return sessionMatchesCount; }

    void StartGame() override;
    void StartGameAfterTutorial() override;
    void FinishGame(std::int32_t place, bool usedGloves, bool usedRockets, float levelTime) override;
    void GoToMenu() override;
    /// Gives the rewarded booster (gloves or rockets; coins give nothing), counts it, reports its receipt
    /// and saves.
    /// std::out_of_range "The pick up type {0} is not supported" for another pickup type.
    void GivePlayerSomeBooster(const Configuration::RewardPickUpData& data,
                               Model::GamePlace gamePlace) override;
    float GetTargetSpawnFieldPercent(const Configuration::GameConfig& config,
                                     std::int32_t matchesCount) override;
    std::int32_t AddSoftMoney(std::int32_t addingCoinsValue) override;
    void LoadPreviousLevel() override;
    void LoadNextLevel() override;

    /// Where the game is now.
    Model::GamePlace GamePlace() const { return gamePlace; }
    /// Sets where the game is.
    void SetGamePlace(Model::GamePlace value) { gamePlace = value; }
    /// The bots record of the configuration.
    const Configuration::BotsConfig& BotsConfig() const;
    /// The field record of the configuration.
    const Configuration::GameFieldConfig& GameFieldConfig() const;
    /// The level block of the player's current level.
    const Configuration::LevelInfo& CurrentLevelBlock() const;
    /// The block after the current one (the first after the last).
    const Configuration::LevelInfo& NextLevelBlock() const;
    /// The result of the last finished match, if any.
    const std::optional<Model::MatchResult>& LastMatchResult() const { return matchResult; }
    /// True once the start-up has run.
    bool IsStarted() const { return game != nullptr; }
    /// The turntable of the menu's car, or null before the start-up.
    const MenuCarTurntable* Turntable() const { return turntable.get(); }

protected:
    /// Start (first frame after it was first enabled): the start-up sequence.
    void Start() override;
    /// OnEnable: starts the play-time counter.
    void OnEnable() override;
    /// Update: the match controller's frame tick.
    void Update() override;
    /// FixedUpdate: the match's physics step (Game::FixedUpdate: controls, then every car steps).
    void FixedUpdate() override;
    /// OnApplicationPause: a pause is passed to the advertising service.
    void OnApplicationPause(bool paused) override;

private:
    void LogIfNotShown(bool shown) const;
    void ShowMenuAfterLoading();
    void ShowMenu();
    void UpdateViews();
    void PointGarageCameraAtPlayer();
    void TurnMenuCar();
    void StartGameInternal();
    void ShowGameScreen();
    Engine::Routine FinishGameTask(std::int32_t place, bool usedGloves, float levelTime);
    Engine::Routine UpdateGameTimeProcess();
    void AdvertisementOnInterstitialAfterMatch(AdsSystems::AdsStatus status);
    void ProceedToFinalScreen(Model::MatchResult result);
    void InterstitialCounter(AdsSystems::AdsStatus status);
    void AdvertisementOnInitialized();
    std::size_t CurrentLevelBlockIndex() const;

    std::shared_ptr<const Configuration::GameConfig> config;
    Engine::Ref<FollowCamera> followCamera;
    Engine::Ref<MoveAroundCamera> storeCamera;
    Engine::Ref<Engine::SceneObject> attributionObject;
    std::shared_ptr<IScreens> screens;
    std::unique_ptr<Core::Game> game;
    std::unique_ptr<SoundSettings> sound;
    std::int32_t sessionMatchesCount = 0;
    std::optional<Model::MatchResult> matchResult;
    std::unique_ptr<AdsSystems::BackgroundAdController> backgroundAdController;
    std::unique_ptr<Core::PopUpsManager> popUpsManager;
    std::unique_ptr<RemoteConfigurations::AbTestController> abTestController;
    Model::GamePlace gamePlace = Model::GamePlace::Menu;
    std::unique_ptr<Model::Player> player;
    std::unique_ptr<MenuCarTurntable> turntable;
    Engine::Subscription<AdsSystems::AdsStatus> interstitialCounterSubscription;
    Engine::Subscription<> initializedSubscription;
    Engine::Subscription<> gdprShowRequestSubscription;
    Engine::Subscription<AdsSystems::AdsStatus> afterMatchSubscription;
};

} // namespace Tarvik::Core
