#pragma once
// Gives cars rocket boosters: the rockets a car of the match picks up (answered from the match's events
// record) and the grants the roster asks for (starting rockets, rewards). A plain object owned by the roster.

#include "engine/core/Event.h"

#include <vector>

namespace Engine
{
class MeshRenderer;
class Scene;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
}

namespace Tarvik::Core
{
struct MatchEvents;
}

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core::Bonuses
{

struct PickUpInfo;

/// The rocket booster grants of a match.
class RocketGrants
{
public:
    /// Launchers are built in scene and launched rockets move under rocketsContainer; from now on every
    /// PickedUpRockets of events is granted to the car that picked them up.
    RocketGrants(Engine::Scene& scene, const Configuration::CarsConfig& carsConfig,
                 Engine::Transform& rocketsContainer, MatchEvents& events);

    /// More shots for a launcher the car already holds (an unlimited one, or a limited pickup), or, after
    /// removing a limited launcher that unlimited rockets replace, a new launcher from the pickup's template.
    void GiveCarRocketBooster(Cars::Car& car, const PickUpInfo& pickUp, bool isPlayer);

private:
    Engine::Scene& scene;
    const Configuration::CarsConfig& carsConfig;
    Engine::Transform& rocketsContainer;
    Engine::Subscription<Cars::Car&, const PickUpInfo&> pickedUpRockets;
    /// The renderers of the car being fitted, kept so that measuring a roof allocates nothing.
    std::vector<Engine::MeshRenderer*> skinRenderers;
};

} // namespace Tarvik::Core::Bonuses
