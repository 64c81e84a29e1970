/*
 * Turns a rocket pickup into shots on a car, whether the request comes from the PickedUpRockets
 * event or from a direct call. A car that has rockets either gets more of them or loses its
 * launcher first. A car without any gets a launcher built from the template named in the pickup's
 * configuration, seated on its roof and handed to its boosters. A pickup or template that does not
 * fit is logged and grants nothing.
 */
#include "game/Core/Bonuses/RocketGrants.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/MatchEvents.h"
#include "game/GamePlay/PickUpInfo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace Tarvik::Core::Bonuses
{
namespace
{

/// The height of the car's highest surface above its own origin, metres: every skin has its own roof,
/// and a launcher set at one fixed height would stand through the taller domes.
float RoofHeight(const Cars::Car& car, std::vector<Engine::MeshRenderer*>& renderers)
{
    const Engine::Transform& carTransform = car.GetTransform();
    // Starts at the car's origin, so a car with no renderers, or only lower ones, gives 0.
    float roof = 0.0f;
    car.ViewRoot().GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(renderers);
    for (const Engine::MeshRenderer* renderer : renderers)
    {
        const Engine::Transform& part = renderer->GetTransform();
        // The part's height in car space plus half its mesh, with the car's own scale divided out.
        // A part 0.4 up with a mesh 1 high and both scales 2 gives 0.4 + 0.5 * 1 * 2 / 2 = 0.9.
        // The mesh is taken as upright and centred on its part; the lower bound avoids a division
        // by zero.
        const float top = carTransform.InverseTransformPoint(part.Position()).y +
                          0.5f * renderer->Mesh().size.y * part.LossyScale().y /
                              std::max(carTransform.LossyScale().y, 1e-3f);
        roof = std::max(roof, top);
    }
    return roof;
}

} // namespace

// The handler captures this, so the object must stay at its address while the subscription lives.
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
        // The loop ends through this return or, when unlimited rockets replace limited ones, once
        // ResetRockets has left the car without any.
        if (boosters.RocketType() == BoosterType::Unlimited || pickUp.boosterType == BoosterType::Limited)
        {
            boosters.IncreaseRocketsCount(pickUp.rewardValue);
            return;
        }
        boosters.ResetRockets();
    }
    // The cast doubles as a check: a configuration of another kind, or none, gives null.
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
    // The template stands on its own origin; it is seated on top of this car's skin.
    object.GetTransform().SetLocalPosition({0.0f, RoofHeight(car, skinRenderers), 0.0f});
    // Setup fills the slots, so the boosters receive a launcher that is already loaded.
    launcher->Setup(*config, carsConfig, car, isPlayer, rocketsContainer);
    boosters.AddRocketBooster(*launcher, pickUp);
    boosters.SetupRocketLauncher();
}

} // namespace Tarvik::Core::Bonuses
