/*
 * Keeps the cars of one match: it builds the player's car and the bots, starts them, steers the
 * bots each physics step and removes cars that are out. SetupPlayerCar comes before SetupBots,
 * because the bots' rocket targets include the player's car, and Start comes after both, because
 * it fixes the bot count and the time that the passive-bot rule works from. The list of bots and
 * the player reference are the shared state; DisposeCar is where a car leaves either of them, and
 * it shortens the list at once, so loops that may dispose cars must allow for that.
 */
#include "game/Core/CarsManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Bonuses/RocketGrants.h"
#include "game/Core/BotLoadouts.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/MatchEvents.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Tarvik::Core
{

namespace
{
/// Degrees per radian, as the start circle has always been turned.
constexpr float RADIANS_TO_DEGREES = 57.29578f;
/// A full turn, radians.
constexpr float FULL_TURN = 6.2831855f;
} // namespace

CarsManager::CarsManager(Engine::Scene& owner, IGame& match, IMeta& flow,
                         const Configuration::GameConfig& config, const IFieldSizeProvider& field)
    : scene(owner), gameConfig(config), gameFieldConfig(config.GameFieldConfig()),
      botsConfig(config.BotsConfig()), gameFieldManager(field), game(match), meta(flow),
      carsConfig(config.CarsConfig()), botKillPeriod(static_cast<float>(config.BotsConfig().BotKillPeriod()))
{
    // The container has to exist before RocketGrants is made, since CarsContainer() dereferences
    // this reference.
    carsContainer = scene.CreateObject("Cars container");
    rocketGrants = std::make_unique<Bonuses::RocketGrants>(scene, carsConfig, CarsContainer(), game.Events());
    loadouts = std::make_unique<BotLoadouts>(gameConfig, game, meta);
    disposedCarsEvents = std::make_shared<MatchEvents>();
}

// Defined here because the header only forward-declares RocketGrants and BotLoadouts, and a
// unique_ptr needs the full type to destroy what it owns.
CarsManager::~CarsManager() = default;

Cars::Car* CarsManager::PlayerCar() const
{
    return playerCar.Get();
}

Engine::Transform* CarsManager::PlayerTransform() const
{
    Cars::Car* car = playerCar.Get();
    return car ? &car->GetTransform() : nullptr;
}

Engine::Transform& CarsManager::CarsContainer() const
{
    return carsContainer->GetTransform();
}

void CarsManager::TakeIntoMatch(Cars::Car& car)
{
    car.SetEventsRecord(game.EventsRecord());
}

void CarsManager::SetupPlayerCar()
{
    // The old car leaves the match first, so its removal cannot clear the reference to the new
    // one.
    if (Cars::Car* old = playerCar.Get())
    {
        DisposeCar(*old);
    }
    Core::CarsViewManager& views = game.CarsViewManager();
    const std::string skin = views.GetPlayerCurrentSkinPrefab();
    const Configuration::TrailConfigObject& trail = views.GetPlayerCurrentTrail();
    // This is angle 0 of the circle the bots are placed on, the place SetupBots leaves free.
    const Engine::Vec3 position(0.0f, gameFieldConfig.FieldHeight(), -botsConfig.BotsSpawnRadius());
    Engine::SceneObject& object =
        scene.Instantiate(carsConfig.CarPrefab(), position, Engine::Math::Identity(), &CarsContainer());
    auto* car = object.GetComponent<Cars::Car>();
    if (!car)
    {
        spdlog::error("The car template '{}' has no Car.", carsConfig.CarPrefab());
        scene.Destroy(object);
        return;
    }
    car->Setup(gameConfig, true, skin, &trail, nullptr);
    playerCar = car;
    TakeIntoMatch(*car);
}

void CarsManager::SetupBots(std::int32_t botsCount, float botTargetSpawnFieldPercent)
{
    loadouts->BeginBots(botsCount);
    const std::int32_t n = std::max(botsCount, 0);
    // The circle is divided into one place more than there are bots, the extra one being the
    // player's at angle 0. With 3 bots the step is a quarter turn and they stand at 90, 180 and
    // 270 degrees. With no bots the divisor is still 1.
    const float step = FULL_TURN / static_cast<float>(n + 1);
    float angle = 0.0f;
    for (std::int32_t j = 0; j < n; ++j)
    {
        angle += step;
        Cars::BotCar& bot = CreateBot(j, angle, botTargetSpawnFieldPercent);
        TakeIntoMatch(bot);
        bots.emplace_back(bot);
    }

    // Targets are handed out only after the loop, when the whole list of bots exists.
    if (Cars::Car* player = playerCar.Get())
    {
        player->BoostersHandler().SetupRocketTargets(
            std::vector<Engine::Ref<Cars::Car>>(bots.begin(), bots.end()));
    }
    GiveStartingRockets();
}

Cars::BotCar& CarsManager::CreateBot(std::int32_t index, float angle, float botTargetSpawnFieldPercent)
{
    const float radius = botsConfig.BotsSpawnRadius();
    // Angle 0 is the player's side at negative z. At 90 degrees the bot stands at (radius, height,
    // 0), and the turn of -90 degrees below points its forward axis along negative x, towards the
    // centre.
    const Engine::Vec3 position(radius * std::sin(angle), gameFieldConfig.FieldHeight(),
                                -radius * std::cos(angle));
    const Engine::Quat rotation = Engine::Math::AngleAxis(-angle * RADIANS_TO_DEGREES, Engine::Math::UP);
    Engine::SceneObject& object =
        scene.Instantiate(carsConfig.BotCarPrefab(), position, rotation, &CarsContainer());
    auto* bot = object.GetComponent<Cars::BotCar>();
    // CreateBot returns a reference and has no empty result to give, so a template without the
    // component ends the set-up with an exception, whereas SetupPlayerCar logs the error and
    // leaves the match without a player car.
    if (!bot)
    {
        throw std::invalid_argument("The bot car template '" + carsConfig.BotCarPrefab() +
                                    "' has no BotCar.");
    }
    // Drawn once the bot exists, before its set-up draws its first target: the order a seeded run repeats.
    const BotLoadout loadout = loadouts->NextBot(index);
    bot->Setup(gameConfig, false, loadout.skin, loadout.trail, gameFieldManager, loadout.pickUp);
    bot->SetName(loadout.name);
    bot->SetTargetSpawnFieldPercent(botTargetSpawnFieldPercent);
    return *bot;
}

void CarsManager::GiveStartingRockets()
{
    const std::int32_t n = BotsCount();
    loadouts->BeginRockets(n);
    const Bonuses::PickUpInfo* rockets = loadouts->StartingRockets();
    for (std::int32_t k = 0; k < n; ++k)
    {
        // Asked for every bot in list order, even when there is no rocket pickup to give.
        const bool startsWithRockets = loadouts->StartsWithRockets(k);
        Cars::BotCar& bot = *bots[static_cast<std::size_t>(k)];
        std::vector<Engine::Ref<Cars::Car>> targets;
        for (std::int32_t other = 0; other < n; ++other)
        {
            // A bot is never its own target: of 3 bots, bot 1 gets bots 0 and 2, then the player.
            if (other != k)
            {
                targets.emplace_back(bots[static_cast<std::size_t>(other)]);
            }
        }
        targets.emplace_back(playerCar);
        bot.BoostersHandler().SetupRocketTargets(std::move(targets));
        if (startsWithRockets && rockets)
        {
            GiveCarRocketBooster(bot, *rockets, false);
        }
    }
}

void CarsManager::GivePlayerRocketBooster(const Bonuses::PickUpInfo& pickUp)
{
    if (Cars::Car* player = playerCar.Get())
    {
        GiveCarRocketBooster(*player, pickUp, true);
    }
}

void CarsManager::GiveCarRocketBooster(Cars::Car& car, const Bonuses::PickUpInfo& pickUp, bool isPlayer)
{
    rocketGrants->GiveCarRocketBooster(car, pickUp, isPlayer);
}

void CarsManager::Start(float levelStartTime)
{
    startLevelTime = levelStartTime;
    // Taken once and not lowered as bots fall out; FixedUpdate counts the active bots down from
    // this starting number.
    totalBotsCount = BotsCount();
    if (Cars::Car* player = playerCar.Get())
    {
        player->BoostersHandler().SetupRocketLauncher();
        player->StartMotion();
    }
    for (const auto& bot : bots)
    {
        bot->StartMotion();
    }
}

void CarsManager::FixedUpdate()
{
    if (bots.empty())
    {
        return;
    }
    // A period of zero turns the rule off, and it also keeps the division below from dividing by
    // zero.
    const bool allActive = botKillPeriod == 0.0f;
    std::int32_t active = totalBotsCount;
    if (!allActive)
    {
        const float now = static_cast<float>(scene.GetTime().TimeSinceStart());
        // With 10 bots and a period of 15 seconds, 40 seconds into the match gives trunc(2.67) =
        // 2, so 8 are active: positions 0 to 7 drive actively and 8 and 9 are passive. Bots
        // already out use up this allowance, because the survivors move down the list: with 7
        // left, all of them are below 8 and stay active. Once the result is zero or less, every
        // bot is passive.
        active =
            totalBotsCount - static_cast<std::int32_t>(std::trunc((now - startLevelTime) / botKillPeriod));
    }
    // A snapshot: a bot that falls out during its steering call leaves the list at once.
    // Copied into a member list that keeps its storage: the steering allocates nothing.
    std::vector<Engine::Ref<Cars::BotCar>>& snapshot = steeringSnapshot;
    snapshot.assign(bots.begin(), bots.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i)
    {
        if (Cars::BotCar* bot = snapshot[i].Get())
        {
            // The position is the one in the snapshot, so a bot leaving during this pass does not
            // shift the active limit for those after it. Passive bots are still called, with
            // false.
            bot->UpdateSteering(allActive || static_cast<std::int32_t>(i) < active);
        }
    }
}

void CarsManager::StopPlayerCar()
{
    if (Cars::Car* player = playerCar.Get())
    {
        player->StopMotion();
    }
}

void CarsManager::StopFirstBot()
{
    Cars::BotCar& bot = GetFirstBot();
    bot.StopMotion();
    bot.Trails().DeleteTrails();
}

void CarsManager::DisposeCar(Cars::Car& car)
{
    // Until the end of the frame the car still exists and may touch things; none of that is the match's.
    car.SetEventsRecord(disposedCarsEvents);
    // A car whose Setup has not run is destroyed without touching its trails.
    if (car.IsSetUp())
    {
        car.Trails().Dispose();
    }
    scene.Destroy(car.GetSceneObject());
    if (&car == playerCar.Get())
    {
        playerCar.Reset();
        return;
    }
    // The player's car is handled above and is not in this list. A car found in neither place is
    // still destroyed, and the list stays as it is.
    const auto bot =
        std::find_if(bots.begin(), bots.end(), [&car](const auto& b) { return b.Get() == &car; });
    if (bot != bots.end())
    {
        bots.erase(bot);
    }
}

void CarsManager::DisposeAllBots()
{
    // Runs backwards because DisposeCar erases the bot from this same list, which leaves the lower
    // positions unchanged. The index is signed so that an empty list starts at -1 and the loop
    // ends after position 0.
    for (auto i = static_cast<std::ptrdiff_t>(bots.size()) - 1; i >= 0; --i)
    {
        if (Cars::BotCar* bot = bots[static_cast<std::size_t>(i)].Get())
        {
            DisposeCar(*bot);
        }
        else
        {
            // DisposeCar finds bots by address, so an entry whose bot no longer exists has to be
            // erased by position.
            bots.erase(bots.begin() + i);
        }
    }
}

bool CarsManager::IsPlayerCar(const Cars::Car& car) const
{
    // Without a player car the right side is null, which no car's address equals, so the answer is
    // false.
    return &car == playerCar.Get();
}

Cars::BotCar& CarsManager::GetBot(std::int32_t index) const
{
    if (index < 0 || index >= BotsCount())
    {
        throw std::out_of_range("There is no bot " + std::to_string(index));
    }
    return *bots[static_cast<std::size_t>(index)];
}

Cars::BotCar& CarsManager::GetFirstBot() const
{
    return GetBot(0);
}

std::vector<Cars::BotCar*> CarsManager::GetBotsWithPositionGreaterThan(float carZ) const
{
    std::vector<Cars::BotCar*> result;
    for (const auto& bot : bots)
    {
        if (bot && bot->PosZ() > carZ)
        {
            result.push_back(bot.Get());
        }
    }
    return result;
}

} // namespace Tarvik::Core
