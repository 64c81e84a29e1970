/*
 * Keeps what a car has gained from pickups and turns it into events, bar changes and per-frame
 * work. A trigger contact or a starting pickup goes through GetSomePickUp, which counts coins,
 * passes gloves to TryGetGloves and only announces rockets; a launcher arrives separately through
 * AddRocketBooster. Timed gloves run down in Update, while timed rockets run down when the
 * launcher reports a launch, and both end in their Reset method. The glovesAura and rocketLauncher
 * members decide what the car holds, so the kinds and counts mean something only while the
 * matching one is set.
 */
#include "game/Core/Cars/CarBoosters.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/GlovesAura.h"
#include "game/Core/Cars/IBoosterBar.h"
#include "game/Core/MatchEvents.h"
#include "game/GamePlay/PickUp.h"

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
    // The handler captures this, which stays valid because the class can be neither copied nor
    // moved. Subscribing comes last, so the starting pickup is applied before any trigger contact
    // is handled.
    triggerEnterSubscription = {car.TriggerEnter, [this](Engine::Collider& other) { OnTriggerEnter(other); }};
}

CarBoosters::~CarBoosters() = default;

void CarBoosters::ShowBar(Engine::SceneObject* bar, bool visible)
{
    if (bar)
    {
        bar->SetActive(visible);
    }
}

// Null covers both a car without this bar object and an object without the component, so callers
// test the result once.
IBoosterBar* CarBoosters::Bar(Engine::SceneObject* bar)
{
    return bar ? bar->GetComponent<IBoosterBar>() : nullptr;
}

void CarBoosters::OnTriggerEnter(Engine::Collider& other)
{
    if (other.GetSceneObject().Layer() != gameConfig.LayersConfig().PickUpsLayer())
    {
        return;
    }
    GamePlay::PickUp* pickUp = other.GetSceneObject().GetComponentInParent<GamePlay::PickUp>();
    // Two cars may enter the same pickup in one step; only the first collects it.
    if (!pickUp || pickUp->IsPickedUp())
    {
        return;
    }
    // The info is held in a local before PickIt changes the pickup, and both the event and the
    // grant below use that same record.
    const Bonuses::PickUpInfo info = pickUp->Info();
    pickUp->PickIt();
    car.Events().PickUpCollected.Raise(car, info);
    GetSomePickUp(info);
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
        // The total is raised before the event, so a listener that reads CoinsCollected sees the
        // new sum.
        coinsCollected += pickUp.rewardValue;
        car.Events().PickedUpCoins.Raise(car, pickUp);
        return;
    case PickUpType::Gloves:
        TryGetGloves(pickUp);
        return;
    case PickUpType::Rockets:
        car.Events().PickedUpRockets.Raise(car, pickUp);
        return;
    }
    // The switch has no default branch, so a value outside the three kinds, for example one cast
    // from bad data, ends here.
    throw std::out_of_range("The pick up type " + std::to_string(static_cast<int>(pickUp.pickUpType)) +
                            " is not supported");
}

void CarBoosters::TryGetGloves(const Bonuses::PickUpInfo& pickUp)
{
    // Runs at most once, since ResetGloves makes HasGloves false. A timed pickup on timed gloves
    // adds time; any pickup on unlimited gloves changes nothing, because IncreaseGlovesCount
    // ignores them. Only an unlimited pickup on timed gloves falls through to a fresh grant. The
    // first two cases return without raising PickedUpGloves.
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
    car.Events().PickedUpGloves.Raise(car, pickUp);
}

void CarBoosters::AddGlovesBooster(const Configuration::GlovesConfig& config,
                                   const Bonuses::PickUpInfo& pickUp)
{
    // A rewarded grant may reach a car that already holds gloves: the old ring must not stay behind.
    if (glovesAura)
    {
        ResetGloves();
    }
    Engine::Ref<Engine::SceneObject> kept;
    // Settings are compared by address, so the hidden ring is reused only for the very same config
    // object. A ring of other settings is destroyed, which keeps at most one spare per car.
    if (spareGlovesConfig == &config)
    {
        kept = std::move(spareGlovesRing);
    }
    else if (Engine::SceneObject* stale = spareGlovesRing.Get())
    {
        stale->GetScene().Destroy(*stale);
    }
    spareGlovesRing.Reset();
    spareGlovesConfig = nullptr;
    glovesAura.emplace(config, carTransform, std::move(kept));
    // glovesTimer needs no reset here: it advances only while gloves are worn, and ResetGloves
    // zeroes it whenever they come off.
    glovesCount = static_cast<float>(pickUp.rewardValue);
    glovesType = pickUp.boosterType;
    if (glovesType == Bonuses::BoosterType::Limited)
    {
        ShowBar(car.GlovesRadialBar(), true);
        if (IBoosterBar* bar = Bar(car.GlovesRadialBar()))
        {
            bar->Setup(glovesCount);
        }
    }
    car.Events().BoosterGranted.Raise(car, PickUpType::Gloves);
}

void CarBoosters::IncreaseGlovesCount(float value)
{
    if (glovesType == Bonuses::BoosterType::Limited)
    {
        // The elapsed time is kept, so the addition extends what remains. With 5 seconds granted
        // and 4 used, a pickup of 3 makes the count 8 and leaves 4 seconds.
        glovesCount += value;
        if (IBoosterBar* bar = Bar(car.GlovesRadialBar()))
        {
            bar->UpdateMaxValue(value);
        }
    }
}

void CarBoosters::ResetGloves()
{
    glovesTimer = 0.0f;
    // Remembered before the aura is cleared, so that calling this without gloves hides the bar but
    // raises no BoosterEnded.
    const bool had = glovesAura.has_value();
    if (glovesAura)
    {
        // Kept hidden on the car for its next gloves.
        spareGlovesConfig = &glovesAura->Config();
        // The config pointer and the ring are stored as a pair and must stay in step, because
        // AddGlovesBooster trusts the pointer to tell which settings the ring was built from.
        spareGlovesRing = glovesAura->Hide();
        glovesAura.reset();
    }
    ShowBar(car.GlovesRadialBar(), false);
    if (had)
    {
        car.Events().BoosterEnded.Raise(car, PickUpType::Gloves);
    }
}

void CarBoosters::AddRocketBooster(Bonuses::RocketLauncher& gun, const Bonuses::PickUpInfo& pickUp)
{
    rocketType = pickUp.boosterType;
    rocketsCount = pickUp.rewardValue;
    rocketLauncher = gun;
    // The count depends on this subscription: without it a timed launcher would never use up its
    // rockets.
    rocketLaunchedSubscription = {gun.RocketLaunched, [this] { OnRocketLaunched(); }};
    if (rocketType == Bonuses::BoosterType::Limited)
    {
        if (IBoosterBar* bar = Bar(car.RocketRadialBar()))
        {
            bar->Setup(static_cast<float>(rocketsCount));
        }
        ShowBar(car.RocketRadialBar(), true);
    }
    car.Events().BoosterGranted.Raise(car, PickUpType::Rockets);
}

void CarBoosters::IncreaseRocketsCount(std::int32_t value)
{
    // Unlimited rockets ignore the addition, as their count is not used for anything.
    if (rocketType == Bonuses::BoosterType::Limited)
    {
        rocketsCount += value;
        if (IBoosterBar* bar = Bar(car.RocketRadialBar()))
        {
            bar->UpdateMaxValue(static_cast<float>(value));
        }
    }
}

void CarBoosters::ResetRockets()
{
    rocketsCount = 0;
    // Dropped before the launcher is disposed, so nothing it raises while shutting down can reach
    // OnRocketLaunched and change the count again.
    rocketLaunchedSubscription.Reset();
    if (Bonuses::RocketLauncher* launcher = rocketLauncher.Get())
    {
        launcher->Dispose();
    }
    const bool had = static_cast<bool>(rocketLauncher);
    rocketLauncher.Reset();
    ShowBar(car.RocketRadialBar(), false);
    if (had)
    {
        car.Events().BoosterEnded.Raise(car, PickUpType::Rockets);
    }
}

void CarBoosters::SetupRocketTargets(std::vector<Engine::Ref<Car>> targets)
{
    rocketTargets = std::move(targets);
}

// SetupRocketTargets only stores the list, so this must be called after both the list and the
// launcher are in place, and again whenever either changes.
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
    // With a count of 2, the first launch leaves 1 and the second leaves 0, which removes the
    // launcher.
    --rocketsCount;
    if (IBoosterBar* bar = Bar(car.RocketRadialBar()))
    {
        bar->UpdateCurrentValue(static_cast<float>(rocketsCount));
    }
    if (rocketsCount <= 0)
    {
        ShowBar(car.RocketRadialBar(), false);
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
            // Only timed gloves advance the timer; unlimited ones keep spinning until something
            // else takes them off.
            glovesTimer += dt;
            if (IBoosterBar* bar = Bar(car.GlovesRadialBar()))
            {
                bar->UpdateCurrentValue(glovesCount - glovesTimer);
            }
            if (glovesTimer >= glovesCount)
            {
                ResetGloves();
                ShowBar(car.GlovesRadialBar(), false);
                glovesTimer = 0.0f;
            }
        }
    }
    if (car.RaceStarted())
    {
        if (Bonuses::RocketLauncher* launcher = rocketLauncher.Get())
        {
            // Asking for a shot does not lower rocketsCount; that happens in OnRocketLaunched once
            // the launcher reports a launch.
            launcher->TryShot();
        }
    }
}

} // namespace Tarvik::Core::Cars
