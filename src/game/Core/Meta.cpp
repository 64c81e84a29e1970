/*
 * Runs the game's flow from start-up through menu, match and final screen, and back. Start loads
 * the profile and builds the objects that the later calls dereference, so game, player and
 * popUpsManager are valid only after it. StartGame leads through the pop-ups to StartGameInternal;
 * FinishGame starts a routine that books the result, waits, and reaches the final screen directly
 * or through an interstitial's status events. The shared gamePlace also decides whether the menu
 * car turns, and the player's CurrentLevel selects the field that each set-up builds.
 */
#include "game/Core/Meta.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AdsSystems/BackgroundAdController.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Common/Counters.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/RewardPickUpData.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/Game.h"
#include "game/Core/IScreens.h"
#include "game/Core/MenuCarTurntable.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/Core/PopUpsManager.h"
#include "game/Core/ServicesInitializer.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSettings.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/Model/Player.h"
#include "game/RemoteConfigurations/AbTestController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Tarvik::Core
{

using AdsSystems::AdsStatus;
using AdsSystems::Advertisement;
using AnalyticsSystems::Analytics;
using Model::GamePlace;

Meta::Meta(MetaLinks links)
    : config(std::move(links.config)), followCamera(links.followCamera), storeCamera(links.storeCamera),
      attributionObject(links.attributionObject), screens(std::move(links.screens))
{
    // Start uses both without testing them again. The store camera, attribution object and screens
    // may be empty and are tested where they are used.
    if (!config || !followCamera)
    {
        throw std::invalid_argument("Meta: the configuration and the follow camera must be given.");
    }
}

// Defined here because the unique_ptr members point to types the header only forward-declares, and
// deleting them needs the complete types.
Meta::~Meta() = default;

void Meta::OnEnable()
{
    StartRoutine(UpdateGameTimeProcess());
}

// The order matters: the profile comes first because the level block, the pop-ups and the sound
// settings read it, and the match comes before the cameras because they need its player car.
void Meta::Start()
{
    // Every save of the profile refreshes the analytics profile, the first one included.
    player = Model::Player::Load(
        config->CarsConfig(), [](Model::Player& loaded)
        { loaded.Saved.Add([](const Model::Player& saved) { Analytics::UpdateProfile(saved); }); });
    GetScene().GetScheduler().Start(ServicesInitializer::Init());
    ProfileLoaded.Raise();
    abTestController = std::make_unique<RemoteConfigurations::AbTestController>();
    backgroundAdController = std::make_unique<AdsSystems::BackgroundAdController>(
        config->AdConfig().GlobalInterstitialShowCooldown(), GetTime());
    game = std::make_unique<Core::Game>(GetScene(), *this, *config, *followCamera);
    game->Setup(CurrentLevelBlock());
    GameCreated.Raise();
    popUpsManager = std::make_unique<Core::PopUpsManager>(*player, *config, *this, screens.get());
    // The comparison is strict: with a threshold of 3 the banner is allowed from a stored count of
    // 4, the same test as in FinishGameTask.
    Advertisement::SetCanShowBanner(config->AdConfig().CanShowAdAfterGames() < player->MatchesCount);
    interstitialCounterSubscription = Engine::Subscription<AdsStatus>(
        Advertisement::OnInterstitial, [this](AdsStatus status) { InterstitialCounter(status); });
    initializedSubscription =
        Engine::Subscription<>(Advertisement::Initialized, [this] { AdvertisementOnInitialized(); });
    // The consent is asked when the ad network says the regulation applies, before its first loads.
    gdprShowRequestSubscription = Engine::Subscription<>(
        Advertisement::GpdrShowRequest, [this] { popUpsManager->AdvertisementOnGdprShowRequest(); });
    // Called after the subscriptions above, so events raised while the ads initialise find their
    // handlers.
    Advertisement::Init();
    followCamera->Setup(config->CameraConfig());
    if (MoveAroundCamera* garage = storeCamera.Get(); garage && game->CarsManager().PlayerTransform())
    {
        garage->Setup(*game->CarsManager().PlayerTransform(), config->CameraConfig());
    }
    sound = std::make_unique<SoundSettings>(*player, GetScene().GetService<Engine::AudioSystem>());
    turntable = std::make_unique<MenuCarTurntable>(config->CameraConfig().MenuCarTurnSpeed());

    // When an ad is already loaded the loading screen is skipped; otherwise that screen receives
    // the callback that opens the menu, along with the longest loading time in seconds.
    if (Advertisement::FirstAdLoaded())
    {
        ShowMenuAfterLoading();
    }
    else
    {
        LogIfNotShown(screens && screens->ShowLoadingScreen([this] { ShowMenuAfterLoading(); },
                                                            config->MaxLoadingTimeSec()));
    }
}

void Meta::LogIfNotShown(bool shown) const
{
    if (!shown)
    {
        spdlog::error("[Meta] No screen controller in the scene; the screen is not shown.");
    }
}

void Meta::Update()
{
    // The match does not exist until Start has built it, so earlier ticks do nothing.
    if (game)
    {
        game->Update();
        TurnMenuCar();
    }
}

void Meta::FixedUpdate()
{
    if (game)
    {
        game->FixedUpdate();
    }
}

void Meta::OnApplicationPause(bool paused)
{
    if (paused)
    {
        Advertisement::ApplicationPaused();
    }
}

// Counts play time in whole periods, each added and saved after its wait. With a period of 60
// seconds, 150 seconds of play add 120; the unfinished rest is not counted.
Engine::Routine Meta::UpdateGameTimeProcess()
{
    const std::int32_t period = config->UpdateInGameTimerPeriod();
    // A period of zero would add nothing and a negative one would count backwards, so the routine
    // ends instead.
    if (period <= 0)
    {
        spdlog::warn("[Meta] The play-time period is {} seconds; play time is not counted.", period);
        co_return;
    }
    while (GetSceneObject().ActiveInHierarchy())
    {
        co_await Engine::WaitSeconds(period);
        // The routine starts in OnEnable, before Start has loaded the profile, so the player can
        // still be null here.
        if (player)
        {
            player->SecondsInGame = Common::AddSaturated(player->SecondsInGame, period);
            player->Save();
        }
    }
}

void Meta::ShowMenuAfterLoading()
{
    ShowMenu();
}

void Meta::ShowMenu()
{
    LogIfNotShown(screens && screens->ShowMenuScreen(*this, *config, storeCamera.Get(), CurrentLevelBlock(),
                                                     NextLevelBlock(), *player));
}

// Prepares the match and shows its screen before the pop-ups get their turn. The match is started
// and counted in the callback handed to the pop-up manager, so it does not begin until that
// callback runs.
void Meta::StartGame()
{
    gamePlace = GamePlace::Pregame;
    game->StartGame(player->MatchesCount, player->CurrentLevel);
    ShowGameScreen();
    popUpsManager->Start(GamePlace::Menu, [this] { StartGameInternal(); });
}

// Starts at once, without the pop-ups and without the Game::StartGame call that StartGame makes.
void Meta::StartGameAfterTutorial()
{
    ShowGameScreen();
    StartGameInternal();
}

void Meta::ShowGameScreen()
{
    LogIfNotShown(screens && screens->ShowGameScreen(*this, *config, *game));
}

void Meta::StartGameInternal()
{
    game->Start();
    ++sessionMatchesCount;
    // The match is counted at its start, so the ad thresholds in FinishGameTask already include
    // the match being finished.
    player->MatchesCount = Common::Increment(player->MatchesCount);
    player->Save();
    Analytics::ReportLevelStart(sessionMatchesCount, player->MatchesCount, player->CurrentLevel);
}

void Meta::FinishGame(std::int32_t place, bool usedGloves, bool /*usedRockets*/, float levelTime)
{
    StartRoutine(FinishGameTask(place, usedGloves, levelTime));
}

// Books progress, counters and prize and saves them before the first wait, so closing the game
// during the delay or the ad does not lose them.
Engine::Routine Meta::FinishGameTask(std::int32_t place, bool usedGloves, float levelTime)
{
    const auto& adConfig = config->AdConfig();
    if (player->MatchesCount > adConfig.CanShowAdAfterGames())
    {
        Advertisement::SetCanShowBanner(true);
        Advertisement::ShowBanner();
    }
    else
    {
        Advertisement::SetCanShowBanner(false);
    }

    // The level just played is kept for the analytics report, because CurrentLevel moves on before
    // it. The level advances whatever the place; a win is not required.
    const std::int32_t level = player->CurrentLevel;
    player->CurrentLevel = Common::AddSaturated(level, 1, 1, Model::Player::MAX_LEVEL);
    SoundManager* soundManager = SoundManager::Instance();
    if (place == 1)
    {
        player->WinCount = Common::Increment(player->WinCount);
        player->EventWinsCount = Common::Increment(player->EventWinsCount);
        if (soundManager)
        {
            soundManager->PlayWin();
        }
    }
    else
    {
        player->LooseCount = Common::Increment(player->LooseCount);
        if (soundManager)
        {
            soundManager->PlayDrawn();
        }
    }

    const std::int32_t prize = config->AdsConfig().GetMoneyPrize(place);
    // Kept in a member because the ad's status arrives after this routine has ended, and its
    // handler still needs the place and prize.
    matchResult.emplace(place, prize);
    player->SetSoftMoney(Common::AddSaturated(player->SoftMoney(), prize, 0));
    player->Save();
    Analytics::ReportLevelFinish(sessionMatchesCount, player->MatchesCount, place,
                                 static_cast<std::int32_t>(levelTime), level, usedGloves);

    // Rounds to whole milliseconds, which also removes the float's excess digits: 1.2f widens to
    // about 1.20000005 and becomes 1.2 again.
    const double delay =
        std::round(static_cast<double>(config->UIConfig().GameOverDelay()) * 1000.0) / 1000.0;
    co_await Engine::WaitRealtime(delay);

    // A due rating request takes precedence over the ad, and the cooldown is asked last, only when
    // the other two conditions hold. With a threshold of 3, an interstitial is possible from the
    // third match.
    if (!popUpsManager->IsNeedToShowRateUs() && player->MatchesCount >= adConfig.CanShowAdAfterGames() &&
        backgroundAdController->CanShowInterstitial())
    {
        // Subscribed before the ad is requested, so a status raised during the call itself, such
        // as NotAvailable, still leads to the final screen.
        afterMatchSubscription =
            Engine::Subscription<AdsStatus>(Advertisement::OnInterstitial, [this](AdsStatus status)
                                            { AdvertisementOnInterstitialAfterMatch(status); });
        Advertisement::ShowInterstitial(AdsSystems::AdsPlacement::AfterMatchInterstitial);
    }
    else
    {
        ProceedToFinalScreen(*matchResult);
    }
}

// Waits for the ad to be over. In the sequence Started, Clicked, Watched the first two return
// without effect and only Watched opens the final screen; an ad that cannot be shown opens it as
// well, so the flow does not get stuck.
void Meta::AdvertisementOnInterstitialAfterMatch(AdsStatus status)
{
    switch (status)
    {
    case AdsStatus::NotAvailable:
    case AdsStatus::FailedToStart:
    case AdsStatus::Canceled:
    case AdsStatus::Watched:
        ProceedToFinalScreen(*matchResult);
        return;
    case AdsStatus::Available:
    case AdsStatus::Started:
    case AdsStatus::Clicked:
        return;
    }
    throw std::out_of_range("status: the value " + std::to_string(static_cast<std::int32_t>(status)) +
                            " is out of range.");
}

void Meta::ProceedToFinalScreen(Model::MatchResult result)
{
    gamePlace = GamePlace::FinalScreen;
    LogIfNotShown(screens && screens->ShowFinalScreen(*this, *game, config->AdsConfig(), config->UIConfig(),
                                                      result.Place(), game->OutOfPlayCars()));
    // Ends the after-match subscription, so the status of a later interstitial does not open the
    // final screen again.
    afterMatchSubscription.Reset();
}

void Meta::InterstitialCounter(AdsStatus status)
{
    // Counts on Started alone, so one showing with several statuses is counted once. This
    // subscription lasts beyond a single match, unlike the after-match one.
    if (status == AdsStatus::Started)
    {
        player->InterstitialsWatched = Common::Increment(player->InterstitialsWatched);
    }
}

void Meta::AdvertisementOnInitialized()
{
    if (Engine::SceneObject* attribution = attributionObject.Get())
    {
        attribution->SetActive(true);
    }
}

IGame& Meta::Match()
{
    return *game;
}

// The set-up must come first: it replaces the player car, the garage camera is then pointed at the
// new one, and the menu opens on the finished scene.
void Meta::GoToMenu()
{
    gamePlace = GamePlace::Menu;
    game->Setup(CurrentLevelBlock());
    PointGarageCameraAtPlayer();
    ShowMenu();
}

// Rebuilds the field and the menu after a level change. CurrentLevel must already hold its new
// value, because CurrentLevelBlock reads it here.
void Meta::UpdateViews()
{
    gamePlace = GamePlace::Menu;
    game->Setup(CurrentLevelBlock());
    PointGarageCameraAtPlayer();
    ShowMenu();
}

void Meta::PointGarageCameraAtPlayer()
{
    // Each set-up builds a new player car; the garage camera must circle that one.
    if (MoveAroundCamera* garage = storeCamera.Get(); garage && game->CarsManager().PlayerTransform())
    {
        garage->SetTarget(*game->CarsManager().PlayerTransform());
    }
}

void Meta::TurnMenuCar()
{
    if (!turntable)
    {
        return;
    }
    // The car turns while the menu shows it from the follow camera; the store's camera (its flights
    // and its stay) and everything after the menu see it as it stands.
    const MoveAroundCamera* garage = storeCamera.Get();
    const bool showing = gamePlace == GamePlace::Menu && followCamera && followCamera->Enabled() &&
                         !(garage && garage->IsFlying());
    Cars::Car* car = game->CarsManager().PlayerCar();
    // Ticked even while not showing, because that call is what undoes the turn. Without a car it
    // passes null, which makes the turntable let go of the previous view.
    turntable->Tick(car ? &car->ViewRoot() : nullptr, showing, GetTime().DeltaTime());
}

void Meta::LoadNextLevel()
{
    player->CurrentLevel = Common::AddSaturated(player->CurrentLevel, 1, 1, Model::Player::MAX_LEVEL);
    UpdateViews();
    player->Save();
}

void Meta::LoadPreviousLevel()
{
    // Level 1 is the lowest, so going back from it rebuilds the same level.
    player->CurrentLevel = std::max(1, player->CurrentLevel - 1);
    UpdateViews();
    player->Save();
}

// Returns the balance read back after the change. It does not call Save itself, unlike
// FinishGameTask.
std::int32_t Meta::AddSoftMoney(std::int32_t addingCoinsValue)
{
    player->SetSoftMoney(Common::AddSaturated(player->SoftMoney(), addingCoinsValue, 0));
    return player->SoftMoney();
}

// The match receives the booster before the profile counts it and analytics reports it. An unknown
// pickup or an unsupported type leaves before Save.
void Meta::GivePlayerSomeBooster(const Configuration::RewardPickUpData& data, Model::GamePlace place)
{
    const Bonuses::PickUpInfo* pickUp = Bonuses::PickUpCatalogue::Find(data.PickUp());
    if (pickUp == nullptr)
    {
        spdlog::error(
            "[Meta] The reward names the pickup '{}', which is not a pickup template; nothing is given.",
            data.PickUp());
        return;
    }
    switch (pickUp->pickUpType)
    {
    case PickUpType::Rockets:
        game->GivePlayerRocketBooster(place, *pickUp);
        player->RocketCount = Common::Increment(player->RocketCount);
        Analytics::ReportRocketBoosterReceive(place);
        break;
    case PickUpType::Gloves:
        game->GivePlayerGlovesBooster(place, *pickUp);
        player->GlovesCount = Common::Increment(player->GlovesCount);
        Analytics::ReportGlovesBoosterReceive(place);
        break;
    case PickUpType::Coins:
        break;
    default:
        throw std::out_of_range("The pick up type " +
                                std::to_string(static_cast<std::int32_t>(pickUp->pickUpType)) +
                                " is not supported");
    }
    player->Save();
}

// Moves in a straight line from the easier share to the normal one over the first matches. With 40
// and 60 over 10 matches, 5 matches give 40 + 20 * 0.5 = 50, and from 10 on it stays at 60. It
// reads the configuration passed in, not the member.
float Meta::GetTargetSpawnFieldPercent(const Configuration::GameConfig& gameConfig, std::int32_t matchesCount)
{
    const auto& bots = gameConfig.BotsConfig();
    const float easier = bots.EasierBotsTargetSpawnFieldPercent();
    const float target = bots.TargetSpawnFieldPercent();
    const std::int32_t easierMatches = bots.LevelsWithEasierBots();
    if (easierMatches <= 0)
    {
        // No easing-in configured: bots use the normal share from the first match.
        return target;
    }
    // The casts keep the fraction; integer division would give 0 until the last easier match.
    const float share = std::min(static_cast<float>(matchesCount) / static_cast<float>(easierMatches), 1.0f);
    return easier + (target - easier) * share;
}

const Configuration::BotsConfig& Meta::BotsConfig() const
{
    return config->BotsConfig();
}

const Configuration::GameFieldConfig& Meta::GameFieldConfig() const
{
    return config->GameFieldConfig();
}

// Groups levels into blocks and starts over after the last block. With 5 levels per stage and 2
// blocks, levels 1 to 5 give index 0, 6 to 10 give 1, and level 11 gives 10 / 5 = 2, which wraps
// to 0. The configuration must hold at least one block, since their number is the divisor.
std::size_t Meta::CurrentLevelBlockIndex() const
{
    const auto& field = config->GameFieldConfig();
    // At least 1, because the value is a divisor below.
    const std::int32_t levelsInStage = std::max(1, field.MaxLevelsInStage());
    const std::int32_t level = std::max(1, player->CurrentLevel);
    return static_cast<std::size_t>((level - 1) / levelsInStage) % field.Levels().size();
}

const Configuration::LevelInfo& Meta::CurrentLevelBlock() const
{
    return config->GameFieldConfig().Levels()[CurrentLevelBlockIndex()];
}

const Configuration::LevelInfo& Meta::NextLevelBlock() const
{
    const auto& levels = config->GameFieldConfig().Levels();
    const std::size_t next = CurrentLevelBlockIndex() + 1;
    // With a single block the next one is that same block.
    return levels[next == levels.size() ? 0 : next];
}

} // namespace Tarvik::Core
