#include "game/Core/Bonuses/RocketGrants.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/MatchEvents.h"
#include "game/GamePlay/PickUpInfo.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core::Bonuses
{

RocketGrants::RocketGrants(Engine::Scene& owner, const Configuration::CarsConfig& cars,
                           Engine::Transform& container, MatchEvents& events)
    : scene(owner), carsConfig(cars), rocketsContainer(container),
      pickedUpRockets(events.PickedUpRockets, [this](Cars::Car& car, const PickUpInfo& pickUp)
                      { GiveCarRocketBooster(car, pickUp, car.IsPlayerCar()); })
{
}

void RocketGrants::GiveCarRocketBooster(Cars::Car& car, const PickUpInfo& pickUp, bool isPlayer)
{
    Cars::CarBoosters& boosters = car.BoostersHandler();
    while (boosters.HasRocket())
    {
        if (boosters.RocketType() == BoosterType::Unlimited || pickUp.boosterType == BoosterType::Limited)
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
    auto* launcher = object.GetComponent<RocketLauncher>();
    if (!launcher)
    {
        spdlog::error("The rocket launcher template '{}' has no RocketLauncher.", config->RocketLauncher());
        scene.Destroy(object);
        return;
    }
    launcher->Setup(*config, carsConfig, car, isPlayer, rocketsContainer);
    boosters.AddRocketBooster(*launcher, pickUp);
    boosters.SetupRocketLauncher();
}

} // namespace Tarvik::Core::Bonuses
