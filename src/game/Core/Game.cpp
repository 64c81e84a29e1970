#include "game/Core/Game.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GlovesConfig.h"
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
#include "game/GamePlay/PickUpInfo.h"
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

// One physics step of the match, the one place where its order is written down. It runs inside the
// flow's FixedUpdate (frame step 3 of Engine::Scene), before the engine steps the world:
//   1. The player's input: ReadPlayerInput lets every input source (the match screen's joystick, which the
//      headless autopilot also drives, and the keys and gamepad) steer the player's car through
//      TurnPlayerCar. When none steers, PlayerStopTurn: the turn rate decays every step nobody steers.
//      Taps (TapOnScreen) arrive with the frame's input and wait in the controls, with their time, for
//      this step.
//   2. The bots' brains write their cars' controls (the roster, in roster order).
//   3. Every car steps (player first, then the bots): it applies its controls (stop steering, steer, jump
//      request), then, while its race runs, its forces and a waiting jump, its view and its trails.
// Then the world steps and contacts and triggers are delivered; what they change waits for the next step.
// Nothing here depends on which object was created first: the cars never step from their own FixedUpdate.
void Game::FixedUpdate()
{
    ReadPlayerInput.Raise();
    if (Cars::Car* player = carsManager->PlayerCar(); player && !player->Controls().steer)
    {
        PlayerStopTurn();
    }
    carsManager->FixedUpdate();
    StepCars();
}

void Game::StepCars()
{
    // A snapshot of handles: a car may leave the roster while the others step. A car switched off steps
    // no more than the engine would step a disabled component.
    // The list is a member refilled each step, so that stepping allocates nothing.
    std::vector<Engine::Ref<Cars::Car>>& cars = steppingCars;
    cars.clear();
    if (Cars::Car* player = carsManager->PlayerCar())
    {
        cars.emplace_back(player);
    }
    for (std::int32_t i = 0; i < carsManager->BotsCount(); ++i)
    {
        cars.emplace_back(&carsManager->GetBot(i));
    }
    for (const Engine::Ref<Cars::Car>& car : cars)
    {
        if (Cars::Car* alive = car.Get(); alive && alive->IsActiveAndEnabled())
        {
            alive->Step();
        }
    }
}

void Game::TurnPlayerCar(float direction)
{
    if (Cars::Car* player = carsManager->PlayerCar())
    {
        player->Controls().steer = direction;
    }
}

void Game::PlayerStopTurn()
{
    if (Cars::Car* player = carsManager->PlayerCar(); player && isPlaying)
    {
        player->Controls().stopSteering = true;
    }
}

void Game::TapOnScreen()
{
    if (Cars::Car* player = carsManager->PlayerCar(); player && isPlaying)
    {
        // The tap is judged against the jump interval when it happened, not when the car next steps.
        player->Controls().jumpAskedAt = Now();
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

bool Game::PlayerHoldsBooster(PickUpType type) const
{
    const Cars::Car* player = carsManager->PlayerCar();
    if (player == nullptr)
    {
        return false;
    }
    return type == PickUpType::Gloves ? player->BoostersHandler().HasGloves()
                                      : type == PickUpType::Rockets && player->BoostersHandler().HasRocket();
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
