#include "game/Core/Cars/CarBoosters.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/GlovesAura.h"
#include "game/Core/SoundManager.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

namespace Tarvik::Core::Cars
{

CarBoosters::CarBoosters(Car& owner, const Configuration::GameConfig& config,
                         const Bonuses::PickUpInfo* pickUp)
    : car(owner), gameConfig(config), carTransform(owner.GetTransform())
{
    if (pickUp)
    {
        GetSomePickUp(*pickUp);
    }
    // Hidden after the starting pickup is applied, so a car that starts with timed gloves shows no bar.
    ShowBar(car.GlovesRadialBar(), false);
    ShowBar(car.RocketRadialBar(), false);
}

CarBoosters::~CarBoosters() = default;

void CarBoosters::ShowBar(Engine::SceneObject* bar, bool visible)
{
    if (bar)
    {
        bar->SetActive(visible);
    }
}

float CarBoosters::GlovesForwardPunchForce() const
{
    return glovesAura ? glovesAura->PunchForceForward() : 0.0f;
}

float CarBoosters::GlovesUpPunchForce() const
{
    return glovesAura ? glovesAura->PunchForceUp() : 0.0f;
}

void CarBoosters::GetSomePickUp(const Bonuses::PickUpInfo& pickUp)
{
    switch (pickUp.pickUpType)
    {
    case PickUpType::Coins:
        coinsCollected += pickUp.rewardValue;
        PickedUpCoins.Raise(car, pickUp);
        return;
    case PickUpType::Gloves:
        TryGetGloves(pickUp);
        return;
    case PickUpType::Rockets:
        PickedUpRockets.Raise(car, pickUp);
        return;
    }
    throw std::out_of_range("The pick up type " + std::to_string(static_cast<int>(pickUp.pickUpType)) +
                            " is not supported");
}

void CarBoosters::TryGetGloves(const Bonuses::PickUpInfo& pickUp)
{
    while (HasGloves())
    {
        if (pickUp.boosterType == Bonuses::BoosterType::Limited ||
            glovesType == Bonuses::BoosterType::Unlimited)
        {
            IncreaseGlovesCount(static_cast<float>(pickUp.rewardValue));
            return;
        }
        ResetGloves();
    }
    const auto* config = dynamic_cast<const Configuration::GlovesConfig*>(pickUp.PickUpConfig());
    if (!config)
    {
        spdlog::error("The gloves pickup '{}' has no gloves settings.", pickUp.name);
        return;
    }
    AddGlovesBooster(*config, pickUp);
    PickedUpGloves.Raise(car, pickUp);
}

void CarBoosters::AddGlovesBooster(const Configuration::GlovesConfig& config,
                                   const Bonuses::PickUpInfo& pickUp)
{
    glovesAura = std::make_unique<Core::GlovesAura>(config, carTransform);
    glovesCount = static_cast<float>(pickUp.rewardValue);
    glovesType = pickUp.boosterType;
    if (glovesType == Bonuses::BoosterType::Limited)
    {
        ShowBar(car.GlovesRadialBar(), true);
    }
    if (car.IsPlayerCar())
    {
        if (SoundManager* sound = SoundManager::Instance())
        {
            sound->GetBooster();
        }
    }
}

void CarBoosters::IncreaseGlovesCount(float value)
{
    if (glovesType == Bonuses::BoosterType::Limited)
    {
        glovesCount += value;
    }
}

void CarBoosters::ResetGloves()
{
    glovesTimer = 0.0f;
    if (glovesAura)
    {
        glovesAura->Dispose();
        glovesAura.reset();
    }
    ShowBar(car.GlovesRadialBar(), false);
}

void CarBoosters::AddRocketBooster(Bonuses::RocketLauncher& gun, const Bonuses::PickUpInfo& pickUp)
{
    rocketType = pickUp.boosterType;
    rocketsCount = pickUp.rewardValue;
    rocketLauncher = gun;
    rocketLaunchedSubscription = {gun.RocketLaunched, [this] { OnRocketLaunched(); }};
    if (rocketType == Bonuses::BoosterType::Limited)
    {
        ShowBar(car.RocketRadialBar(), true);
    }
}

void CarBoosters::IncreaseRocketsCount(std::int32_t value)
{
    if (rocketType == Bonuses::BoosterType::Limited)
    {
        rocketsCount += value;
    }
}

void CarBoosters::ResetRockets()
{
    rocketsCount = 0;
    rocketLaunchedSubscription.Reset();
    if (Bonuses::RocketLauncher* launcher = rocketLauncher.Get())
    {
        launcher->Dispose();
    }
    rocketLauncher.Reset();
    ShowBar(car.RocketRadialBar(), false);
}

void CarBoosters::SetupRocketTargets(std::vector<Engine::Ref<Car>> targets)
{
    rocketTargets = std::move(targets);
}

void CarBoosters::SetupRocketLauncher()
{
    if (Bonuses::RocketLauncher* launcher = rocketLauncher.Get())
    {
        launcher->SetupTargets(rocketTargets);
    }
}

void CarBoosters::OnRocketLaunched()
{
    if (rocketType != Bonuses::BoosterType::Limited)
    {
        return;
    }
    --rocketsCount;
    if (rocketsCount <= 0)
    {
        ResetRockets();
    }
}

void CarBoosters::Update()
{
    if (glovesAura)
    {
        const float dt = car.GetTime().DeltaTime();
        glovesAura->RotateGloves(dt);
        if (glovesType == Bonuses::BoosterType::Limited)
        {
            glovesTimer += dt;
            if (glovesTimer >= glovesCount)
            {
                ResetGloves();
            }
        }
    }
    if (car.RaceStarted())
    {
        if (Bonuses::RocketLauncher* launcher = rocketLauncher.Get())
        {
            launcher->TryShot();
        }
    }
}

} // namespace Tarvik::Core::Cars
