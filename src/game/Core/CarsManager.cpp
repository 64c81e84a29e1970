#include "game/Core/CarsManager.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Common/ListExtensions.h"
#include "game/Configuration/Constants/BotNames.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/HitsViewConfig.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/PickUpCatalogue.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/HintsView.h"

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

/// The integer nearest to share x count; a half goes to the even integer.
std::int32_t ShareOf(float share, std::int32_t count)
{
    return static_cast<std::int32_t>(std::nearbyint(share * static_cast<float>(count)));
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string PickUpTypeName(PickUpType type)
{
    switch (type)
    {
    case PickUpType::Coins:
        return "Coins";
    case PickUpType::Gloves:
        return "Gloves";
    case PickUpType::Rockets:
        return "Rockets";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
} // namespace

/// The handlers set-up attached to one car, removed when the car is disposed.
struct CarsManager::CarSubscriptions
{
    Engine::Ref<Cars::Car> car;
    Engine::Subscription<Cars::Car&> fallOut;
    Engine::Subscription<Cars::Car&, const Engine::Collision&> hitHexagon;
    Engine::Subscription<Engine::SceneObject&> touchedHexagon;
    Engine::Subscription<Cars::Car&, Engine::Collider&, Engine::Vec3> hitTrampoline;
    Engine::Subscription<Cars::Car&, const Bonuses::PickUpInfo&> pickedUpCoins;
    Engine::Subscription<Cars::Car&, const Bonuses::PickUpInfo&> pickedUpRockets;
    Engine::Subscription<Cars::Car&, const Bonuses::PickUpInfo&> pickedUpGloves;
};

CarsManager::CarsManager(Engine::Scene& owner, IGame& match, IMeta& flow,
                         const Configuration::GameConfig& config, const IFieldSizeProvider& field)
    : scene(owner), gameConfig(config), gameFieldConfig(config.GameFieldConfig()),
      botsConfig(config.BotsConfig()), gameFieldManager(field), game(match), meta(flow),
      carsConfig(config.CarsConfig()), botKillPeriod(static_cast<float>(config.BotsConfig().BotKillPeriod()))
{
    carsContainer = scene.CreateObject("Cars container");
}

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

void CarsManager::Subscribe(Cars::Car& car)
{
    auto entry = std::make_unique<CarSubscriptions>();
    entry->car = car;
    Cars::CarMovement& movement = car.Movement();
    entry->fallOut = {movement.FallOut, [this](Cars::Car& fallen) { CarFallOut.Raise(fallen); }};
    entry->hitHexagon = {movement.HitHexagon, [this](Cars::Car& hit, const Engine::Collision& collision)
                         { CarHitHexagon.Raise(hit, collision); }};
    entry->touchedHexagon = {movement.TouchedHexagon,
                             [this](Engine::SceneObject& tile) { CarTouchedHexagon.Raise(tile); }};
    entry->hitTrampoline = {car.TrampolineController().HitTrampoline,
                            [this](Cars::Car& hit, Engine::Collider& collider, Engine::Vec3 normal)
                            { CarHitTrampoline.Raise(hit, collider, normal); }};
    Cars::CarBoosters& boosters = car.BoostersHandler();
    // Bots only take rockets from the roster; their coins and gloves need no answer here.
    entry->pickedUpRockets = {boosters.PickedUpRockets,
                              [this](Cars::Car& picker, const Bonuses::PickUpInfo& pickUp)
                              { OnPickedUpRockets(picker, pickUp); }};
    if (IsPlayerCar(car))
    {
        entry->pickedUpCoins = {boosters.PickedUpCoins,
                                [this](Cars::Car& picker, const Bonuses::PickUpInfo& pickUp)
                                { OnPickedUpCoins(picker, pickUp); }};
        entry->pickedUpGloves = {boosters.PickedUpGloves,
                                 [this](Cars::Car& picker, const Bonuses::PickUpInfo& pickUp)
                                 { OnPickedUpGloves(picker, pickUp); }};
    }
    subscriptions.push_back(std::move(entry));
}

void CarsManager::OnPickedUpCoins(Cars::Car& car, const Bonuses::PickUpInfo& pickUp)
{
    ShowHint(car, pickUp);
    if (SoundManager* sound = SoundManager::Instance())
    {
        sound->PlayCoinPickup();
    }
}

void CarsManager::OnPickedUpRockets(Cars::Car& car, const Bonuses::PickUpInfo& pickUp)
{
    GiveCarRocketBooster(car, pickUp, IsPlayerCar(car));
    if (game.IsPlaying())
    {
        ShowHint(car, pickUp);
    }
}

void CarsManager::OnPickedUpGloves(Cars::Car& car, const Bonuses::PickUpInfo& pickUp)
{
    ShowHint(car, pickUp);
}

void CarsManager::ShowHint(Cars::Car& car, const Bonuses::PickUpInfo& pickUp)
{
    // Called from a car's trigger handler after the physics step: a hints configuration that misses a
    // type is logged, and the match goes on without that hint.
    try
    {
        CreateHint(GetHintByType(pickUp.pickUpType), car, static_cast<float>(pickUp.rewardValue));
    }
    catch (const std::out_of_range& error)
    {
        spdlog::error("{}", error.what());
    }
}

const std::string& CarsManager::GetHintByType(PickUpType type) const
{
    const std::vector<std::string>& hints = gameConfig.HitsViewConfig().HintsViews();
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(hints.size()))
    {
        throw std::out_of_range(PickUpTypeName(type) + " type is currently not supported");
    }
    return hints[static_cast<std::size_t>(index)];
}

void CarsManager::CreateHint(const std::string& hintTemplate, const Cars::Car& car, float value)
{
    const Engine::Vec3 position =
        car.GetTransform().Position() + gameConfig.HitsViewConfig().PositionOffset();
    Engine::SceneObject& object = scene.Instantiate(hintTemplate, position, Engine::Math::Identity());
    if (auto* hint = object.GetComponent<UI::HintsView>())
    {
        hint->Setup(value);
        return;
    }
    spdlog::error("The hint template '{}' has no HintsView.", hintTemplate);
    scene.Destroy(object);
}

void CarsManager::SetupPlayerCar()
{
    if (Cars::Car* old = playerCar.Get())
    {
        DisposeCar(*old);
    }
    Core::CarsViewManager& views = game.CarsViewManager();
    const std::string skin = views.GetPlayerCurrentSkinPrefab();
    const Configuration::TrailConfigObject& trail = views.GetPlayerCurrentTrail();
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
    Subscribe(*car);
}

void CarsManager::SetupBots(std::int32_t botsCount, float botTargetSpawnFieldPercent)
{
    const auto namesCount = static_cast<std::int32_t>(Configuration::Constants::BotNames::Values.size());
    if (botsCount > namesCount)
    {
        throw std::out_of_range("There are names for " + std::to_string(namesCount) + " bots, not " +
                                std::to_string(botsCount));
    }
    const std::int32_t n = std::max(botsCount, 0);
    const std::vector<std::int32_t> names = Common::ListExtensions::GetRandomElements(namesCount, n);
    const std::vector<std::int32_t> glovesCandidates =
        Common::ListExtensions::GetRandomElements(n, ShareOf(botsConfig.GlovesBotPercent(), n));
    const float step = FULL_TURN / static_cast<float>(n + 1);
    float angle = 0.0f;
    std::int32_t trailsGiven = 0;
    for (std::int32_t j = 0; j < n; ++j)
    {
        angle += step;
        Cars::BotCar& bot =
            CreateBot(j, angle, names, glovesCandidates, trailsGiven, botTargetSpawnFieldPercent);
        Subscribe(bot);
        bots.emplace_back(bot);
    }

    if (Cars::Car* player = playerCar.Get())
    {
        player->BoostersHandler().SetupRocketTargets(
            std::vector<Engine::Ref<Cars::Car>>(bots.begin(), bots.end()));
    }
    GiveStartingRockets();
}

Cars::BotCar& CarsManager::CreateBot(std::int32_t index, float angle, const std::vector<std::int32_t>& names,
                                     const std::vector<std::int32_t>& glovesCandidates,
                                     std::int32_t& trailsGiven, float botTargetSpawnFieldPercent)
{
    auto& random = Engine::Random::Shared();
    const std::int32_t n = static_cast<std::int32_t>(names.size());
    const float radius = botsConfig.BotsSpawnRadius();
    const Engine::Vec3 position(radius * std::sin(angle), gameFieldConfig.FieldHeight(),
                                -radius * std::cos(angle));
    const Engine::Quat rotation = Engine::Math::AngleAxis(-angle * RADIANS_TO_DEGREES, Engine::Math::UP);
    Engine::SceneObject& object =
        scene.Instantiate(carsConfig.BotCarPrefab(), position, rotation, &CarsContainer());
    auto* bot = object.GetComponent<Cars::BotCar>();
    if (!bot)
    {
        throw std::invalid_argument("The bot car template '" + carsConfig.BotCarPrefab() +
                                    "' has no BotCar.");
    }

    const float r = random.Value();
    const Configuration::TrailConfigObject* trail = nullptr;
    const std::int32_t half = n / 2;
    if (trailsGiven <= half && r <= static_cast<float>(half + 1) / static_cast<float>(n))
    {
        trail = game.CarsViewManager().SelectTrail();
        ++trailsGiven;
    }
    const std::string skin = carsConfig.GetRandomCarSkin();
    const Bonuses::PickUpInfo* pickUp = nullptr;
    if (Contains(glovesCandidates, index))
    {
        const float chance = random.Value();
        if (chance < botsConfig.HasGlovesChance())
        {
            pickUp = Bonuses::PickUpCatalogue::Find(botsConfig.GlovesAvailableForBotsOnStart());
        }
    }
    bot->Setup(gameConfig, false, skin, trail, gameFieldManager, pickUp);
    bot->SetName(
        std::string(Configuration::Constants::BotNames::Values[static_cast<std::size_t>(names[index])]));
    bot->SetTargetSpawnFieldPercent(botTargetSpawnFieldPercent);
    return *bot;
}

void CarsManager::GiveStartingRockets()
{
    auto& random = Engine::Random::Shared();
    const std::int32_t n = BotsCount();
    const std::vector<std::int32_t> candidates =
        Common::ListExtensions::GetRandomElements(n, ShareOf(botsConfig.RocketBotPercent(), n));
    const std::int32_t matches = meta.Player().MatchesCount;
    const std::int32_t firstMatch = gameConfig.RewardBonusesConfig().RocketBonusStartWithMatch();
    const Bonuses::PickUpInfo* rockets =
        Bonuses::PickUpCatalogue::Find(botsConfig.RocketsAvailableForBotsOnStart());
    for (std::int32_t k = 0; k < n; ++k)
    {
        bool eligible = false;
        if (matches >= firstMatch - 1)
        {
            const float chance = random.Value();
            eligible = chance < botsConfig.HasRocketChance() || matches == firstMatch - 1;
        }
        Cars::BotCar& bot = *bots[static_cast<std::size_t>(k)];
        std::vector<Engine::Ref<Cars::Car>> targets;
        for (std::int32_t other = 0; other < n; ++other)
        {
            if (other != k)
            {
                targets.emplace_back(bots[static_cast<std::size_t>(other)]);
            }
        }
        targets.emplace_back(playerCar);
        bot.BoostersHandler().SetupRocketTargets(std::move(targets));
        if (Contains(candidates, k) && eligible && rockets)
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
    Cars::CarBoosters& boosters = car.BoostersHandler();
    while (boosters.HasRocket())
    {
        if (boosters.RocketType() == Bonuses::BoosterType::Unlimited ||
            pickUp.boosterType == Bonuses::BoosterType::Limited)
        {
            boosters.IncreaseRocketsCount(pickUp.rewardValue);
            return;
        }
        boosters.ResetRockets();
    }
    const auto* config = dynamic_cast<const Configuration::RocketLauncherConfig*>(pickUp.PickUpConfig());
    if (!config || !scene.GetTemplates().Has(config->RocketLauncher()))
    {
        spdlog::error("The rockets pickup '{}' names no rocket launcher template that exists.", pickUp.name);
        return;
    }
    Engine::Transform& carTransform = car.GetTransform();
    Engine::SceneObject& object = scene.Instantiate(config->RocketLauncher(), carTransform.Position(),
                                                    carTransform.Rotation(), &carTransform);
    auto* launcher = object.GetComponent<Bonuses::RocketLauncher>();
    if (!launcher)
    {
        spdlog::error("The rocket launcher template '{}' has no RocketLauncher.", config->RocketLauncher());
        scene.Destroy(object);
        return;
    }
    launcher->Setup(*config, carsConfig, car, isPlayer, CarsContainer());
    boosters.AddRocketBooster(*launcher, pickUp);
    boosters.SetupRocketLauncher();
    if (isPlayer)
    {
        if (SoundManager* sound = SoundManager::Instance())
        {
            sound->GetBooster();
        }
    }
}

void CarsManager::Start(float levelStartTime)
{
    startLevelTime = levelStartTime;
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
    const bool allActive = botKillPeriod == 0.0f;
    std::int32_t active = totalBotsCount;
    if (!allActive)
    {
        const float now = static_cast<float>(scene.GetTime().TimeSinceStart());
        active =
            totalBotsCount - static_cast<std::int32_t>(std::trunc((now - startLevelTime) / botKillPeriod));
    }
    // A snapshot: a bot that falls out during its steering call leaves the list at once.
    const std::vector<Engine::Ref<Cars::BotCar>> snapshot = bots;
    for (std::size_t i = 0; i < snapshot.size(); ++i)
    {
        if (Cars::BotCar* bot = snapshot[i].Get())
        {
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
    const auto entry =
        std::find_if(subscriptions.begin(), subscriptions.end(),
                     [&car](const auto& subscription) { return subscription->car.Get() == &car; });
    if (entry != subscriptions.end())
    {
        subscriptions.erase(entry);
    }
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
    const auto bot =
        std::find_if(bots.begin(), bots.end(), [&car](const auto& b) { return b.Get() == &car; });
    if (bot != bots.end())
    {
        bots.erase(bot);
    }
}

void CarsManager::DisposeAllBots()
{
    for (auto i = static_cast<std::ptrdiff_t>(bots.size()) - 1; i >= 0; --i)
    {
        if (Cars::BotCar* bot = bots[static_cast<std::size_t>(i)].Get())
        {
            DisposeCar(*bot);
        }
        else
        {
            bots.erase(bots.begin() + i);
        }
    }
}

bool CarsManager::IsPlayerCar(const Cars::Car& car) const
{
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
