#pragma once
// The "+N" hints over the cars that pick something up, shown from what the match publishes: the player's
// coins and gloves, and anyone's rockets while the player's match runs. A plain object; the match screen
// keeps one for the match it shows.

#include "engine/core/Event.h"
#include "game/GamePlay/PickUpType.h"

#include <string>

namespace Engine
{
class Scene;
}

namespace Tarvik::Configuration
{
class HitsViewConfig;
}

namespace Tarvik::Core
{
class IGame;
}

namespace Tarvik::Core::Bonuses
{
struct PickUpInfo;
}

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::UI
{

/// The pickup hints of one match.
class PickUpHints
{
public:
    /// Hints are built in scene from the templates of config; game's events record is listened to from now
    /// on.
    PickUpHints(Engine::Scene& scene, Core::IGame& game, const Configuration::HitsViewConfig& config);

    /// The hint template shown for a pickup type; std::out_of_range "{type} type is currently not supported"
    /// when the hints configuration has no entry for it.
    const std::string& GetHintByType(Core::PickUpType type) const;
    /// Shows the hint template over the car (at its position plus the configured offset, unparented and
    /// unrotated) with the pickup's value.
    void CreateHint(const std::string& hintTemplate, const Core::Cars::Car& car, float value);

private:
    void ShowHint(const Core::Cars::Car& car, const Core::Bonuses::PickUpInfo& pickUp);

    using PickUpSubscription = Engine::Subscription<Core::Cars::Car&, const Core::Bonuses::PickUpInfo&>;

    Engine::Scene& scene;
    Core::IGame& game;
    const Configuration::HitsViewConfig& config;
    PickUpSubscription coins;
    PickUpSubscription gloves;
    PickUpSubscription rockets;
};

} // namespace Tarvik::UI
