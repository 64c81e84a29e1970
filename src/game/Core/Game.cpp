#include "game/Core/Game.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Core/Bonuses/PickUpInfo.h"
#include "game/Core/CarSounds.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/IMeta.h"
#include "game/GamePlay/GameFieldPickupsManager.h"
#include "game/Model/Player.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::Core
{

namespace
{
constexpr const char* PLAYER_NAME = "Player";
}

Game::Game(Engine::Scene& scene, IMeta& meta, const Configuration::GameConfig& config, FollowCamera& camera)
    : scene(scene), meta(meta), config(config), followCamera(camera),
      cameraSubscription(camera.AskForNewBotTarget, [this] { CameraChaseFirstAliveBot(); })
{
    gameFieldPickupsManager = std::make_unique<GamePlay::GameFieldPickupsManager>(
        scene, config.BonusesConfig(), config.GameFieldConfig(), config.FeaturesConfig(), meta.Player());
    gameFieldManager = std::make_unique<Core::GameFieldManager>(
        scene, config.GameFieldConfig(), config, meta,
        [this] { return isPlaying || (carsManager && carsManager->BotsCount() > 0); },
        *gameFieldPickupsManager);
    carsManager = std::make_unique<Core::CarsManager>(scene, *this, meta, config, *gameFieldManager);
    carsViewManager = std::make_unique<Core::CarsViewManager>(meta, *carsManager, config);

    carSounds = std::make_unique<CarSounds>(Events());

    MatchEvents& events = Events();
    fallOutSubscription = {events.CarFallOut, [this](Cars::Car& car) { CarOnFallOut(car); }};
    hitHexagonSubscription = {events.CarHitHexagon, [this](Cars::Car& car, const Engine::Collision& collision)
                              { OnCarHitHexagon(car, collision); }};
    hitTrampolineSubscription = {events.CarHitTrampoline,
                                 [this](Cars::Car& car, Engine::Collider& collider, Engine::Vec3 normal)
                                 { OnCarHitTrampoline(car, collider, normal); }};
    touchedHexagonSubscription = {events.CarTouchedHexagon,
                                  [this](Engine::SceneObject& hexagon) { OnCarTouchedHexagon(hexagon); }};

    gameFieldManager->GenerateField();
}

Game::~Game() = default;

const Configuration::AdsConfig& Game::AdsConfig() const
{
    return config.AdsConfig();
}

const Configuration::UIConfig& Game::UIConfig() const
{
    return config.UIConfig();
}

void Game::Setup(const Configuration::LevelInfo& levelInfo)
{
    playerDead = false;
    outOfPlayCars.clear();
    gameFieldManager->ResetField();
    gameFieldManager->SetupEnvironment(levelInfo.Environment);
    carsManager->SetupPlayerCar();
    if (FollowCamera* camera = followCamera.Get(); camera && carsManager->PlayerTransform())
    {
        camera->SetTarget(*carsManager->PlayerTransform());
    }
}

void Game::StartGame(std::int32_t matchesCount, std::int32_t /*currentLevel*/)
{
    const float percent = meta.GetTargetSpawnFieldPercent(config, matchesCount);
    const auto& bots = config.BotsConfig();
    const std::int32_t count = meta.Player().CurrentLevel > bots.BotsCountIncreaseAfterLevel()
                                   ? bots.BotsCountAfterIncrease()
                                   : bots.BotsCount();
    carsManager->SetupBots(count, percent);
    if (Cars::Car* player = carsManager->PlayerCar())
    {
        player->Trails().EnableTrails();
    }
}

void Game::Start()
{
    isPlaying = true;
    startLevelTime = Now();
    carsManager->Start(startLevelTime);
    gameFieldManager->Start();
    Events().MatchStarted.Raise();
}

void Game::Update()
{
    UpdateResultsTable();
    gameFieldManager->Update();
    gameFieldPickupsManager->Update();
}

void Game::FixedUpdate()
{
    carsManager->FixedUpdate();
}

void Game::TurnPlayerCar(float direction)
{
    if (Cars::Car* player = carsManager->PlayerCar())
    {
        player->Turn(direction);
    }
}

void Game::PlayerStopTurn()
{
    if (Cars::Car* player = carsManager->PlayerCar(); player && isPlaying)
    {
        player->Movement().StopTurn();
    }
}

void Game::TapOnScreen()
{
    if (Cars::Car* player = carsManager->PlayerCar(); player && isPlaying)
    {
        player->Movement().Jump();
    }
}

void Game::OnCarTouchedHexagon(Engine::SceneObject& hexagon)
{
    gameFieldManager->CarOnTouchedHexagon(hexagon);
}

void Game::OnCarHitHexagon(Cars::Car& car, const Engine::Collision& collision)
{
    // Only a car thrown by a trampoline against the side of a clearly higher tile bounces back; a car
    // driving over uneven tiles must not.
    if (!car.Movement().IsCharged() || !gameFieldManager->MinHexagonOffsetIsRespected(car, collision))
    {
        return;
    }
    const auto& trampolines = config.GameFieldConfig().Trampolines();
    const Engine::Vec3 normal = collision.GetContact(0).normal;
    car.Movement().AddForce(trampolines.ReboundForce() *
                                (normal + Engine::Math::UP * trampolines.ReboundJumpHeight()),
                            Engine::ForceMode::Impulse);
    if (auto* haptics = scene.GetService<Engine::Haptics>())
    {
        haptics->HeavyPulse();
    }
    Events().TileRebound.Raise(car);
}

void Game::OnCarHitTrampoline(Cars::Car& car, Engine::Collider& collider, Engine::Vec3 hitNormal)
{
    if (car.Movement().IsCharged())
    {
        return;
    }
    const auto& trampolines = config.GameFieldConfig().Trampolines();
    const bool jumper = gameFieldManager->IsJumper(collider);
    const Engine::Vec3 direction =
        jumper ? gameFieldManager->GetTrampolineForward(collider) : Engine::Math::SafeNormalize(hitNormal);
    const float force = jumper ? trampolines.AccelerationForce() : trampolines.BumpForce();
    car.Movement().AddForce(direction * force, Engine::ForceMode::Impulse);
    if (!jumper)
    {
        Events().TrampolineBumped.Raise(car);
        return;
    }
    car.Movement().Charge();
    car.TrampolineController().SetCarRotationForTrampoline(direction);
    Events().TrampolineLaunched.Raise(car);
}

void Game::CarOnFallOut(Cars::Car& car)
{
    if (carsManager->IsPlayerCar(car))
    {
        FinishGame(false);
    }
    else if (!BotOnFallOut(car))
    {
        return;
    }
    // With the player out, the last bot standing is stopped and named the winner after a delay.
    if (playerDead && carsManager->BotsCount() == 1)
    {
        carsManager->StopFirstBot();
        waitForDelayedResultsUpdate = true;
    }
    Events().UpdateRaceResults.Raise(outOfPlayCars);
}

bool Game::BotOnFallOut(Cars::Car& car)
{
    const auto* bot = dynamic_cast<const Cars::BotCar*>(&car);
    const std::string name = bot ? bot->BotName() : car.GetSceneObject().Name();
    const std::int32_t coins = car.IsSetUp() ? car.BoostersHandler().CoinsCollected() : 0;
    FollowCamera* camera = followCamera.Get();
    const bool wasCameraTarget = camera && camera->IsCurrentTarget(car.GetTransform());

    carsManager->DisposeCar(car);
    const std::int32_t left = carsManager->BotsCount();
    const std::int32_t place = playerDead ? left + 1 : left + 2;
    outOfPlayCars.emplace_back(name, place, Prize(place) + coins);

    if (left > 0)
    {
        Events().BotFallOut.Raise(name);
        if (!playerDead)
        {
            Events().UpdateRaceResults.Raise(outOfPlayCars);
            return false;
        }
        if (wasCameraTarget)
        {
            CameraChaseFirstAliveBot();
        }
    }
    else if (playerDead)
    {
        if (camera)
        {
            camera->StopChasingTarget();
        }
    }
    else
    {
        FinishGame(true);
    }
    return true;
}

void Game::FinishGame(bool win)
{
    isPlaying = false;
    const std::int32_t place = carsManager->BotsCount() + 1;
    Cars::Car* player = carsManager->PlayerCar();
    const bool usedGloves = player && player->IsSetUp() && player->BoostersHandler().HasGloves();
    const bool usedRockets = player && player->IsSetUp() && player->BoostersHandler().HasRocket();
    const std::int32_t coins = player && player->IsSetUp() ? player->BoostersHandler().CoinsCollected() : 0;
    // The coins picked up on the field are the player's too: they join the balance before the flow adds
    // the place's prize and saves, so the balance grows by what the player's results row shows.
    if (coins != 0)
    {
        meta.AddSoftMoney(coins);
    }
    meta.FinishGame(place, usedGloves, usedRockets, Now() - startLevelTime);
    outOfPlayCars.emplace_back(PLAYER_NAME, place, Prize(place) + coins);
    if (player && player->IsSetUp())
    {
        player->Trails().DeleteTrails();
    }
    if (gameFieldPickupsManager->Enabled())
    {
        gameFieldPickupsManager->Disable();
    }
    if (win)
    {
        carsManager->StopPlayerCar();
        if (player)
        {
            PlayWinEffect(*player);
        }
        FinishGameForBots();
    }
    else
    {
        if (player)
        {
            carsManager->DisposeCar(*player);
        }
        playerDead = true;
        if (FollowCamera* camera = followCamera.Get())
        {
            camera->StayBeforeChasing();
        }
    }
    Events().MatchFinished.Raise(place);
}

void Game::UpdateResultsTable()
{
    if (!waitForDelayedResultsUpdate)
    {
        return;
    }
    if (updateRaceResultsTimer <= config.UIConfig().UpdateResultsDelay())
    {
        updateRaceResultsTimer += scene.GetTime().DeltaTime();
        return;
    }
    if (carsManager->BotsCount() > 0)
    {
        Cars::BotCar& winner = carsManager->GetFirstBot();
        outOfPlayCars.emplace_back(winner.BotName(), 1, Prize(1) + winner.BoostersHandler().CoinsCollected());
        PlayWinEffect(winner);
    }
    waitForDelayedResultsUpdate = false;
    updateRaceResultsTimer = 0;
    Events().UpdateRaceResults.Raise(outOfPlayCars);
}

void Game::FinishGameForBots()
{
    carsManager->DisposeAllBots();
    waitForDelayedResultsUpdate = false;
    updateRaceResultsTimer = 0;
    if (FollowCamera* camera = followCamera.Get())
    {
        camera->StopChasingTarget();
    }
}

void Game::CameraChaseFirstAliveBot()
{
    FollowCamera* camera = followCamera.Get();
    if (camera && carsManager->BotsCount() > 0)
    {
        camera->ChaseBotTarget(carsManager->GetFirstBot().GetTransform());
    }
}

void Game::GivePlayerGlovesBooster(Model::GamePlace /*gamePlace*/, const Bonuses::PickUpInfo& pickUp)
{
    Cars::Car* player = carsManager->PlayerCar();
    if (player == nullptr)
    {
        return;
    }
    const auto* gloves = dynamic_cast<const Configuration::GlovesConfig*>(pickUp.PickUpConfig());
    if (gloves == nullptr)
    {
        spdlog::error("[Game] The pickup '{}' has no gloves settings; no gloves are given.", pickUp.name);
        return;
    }
    player->BoostersHandler().AddGlovesBooster(*gloves, pickUp);
    Events().PlayerGotSomeBooster.Raise();
}

void Game::GivePlayerRocketBooster(Model::GamePlace /*gamePlace*/, const Bonuses::PickUpInfo& pickUp)
{
    if (carsManager->PlayerCar() == nullptr)
    {
        return;
    }
    carsManager->GivePlayerRocketBooster(pickUp);
    Events().PlayerGotSomeBooster.Raise();
}

void Game::SpawnEndGameVFX()
{
    if (const Cars::Car* player = carsManager->PlayerCar())
    {
        PlayWinEffect(*player);
    }
}

void Game::PlayWinEffect(const Cars::Car& winner)
{
    const Engine::Vec3 position = winner.GetTransform().Position() + Engine::Vec3(0, WIN_EFFECT_HEIGHT, 0);
    Engine::SceneObject& effect = scene.InstantiateAt(config.CarsConfig().WinEffect(), position);
    scene.Destroy(effect, WIN_EFFECT_LIFETIME);
}

std::int32_t Game::Prize(std::int32_t place) const
{
    return config.AdsConfig().GetMoneyPrize(place);
}

float Game::Now() const
{
    return static_cast<float>(scene.GetTime().TimeSinceStart());
}

} // namespace Tarvik::Core
