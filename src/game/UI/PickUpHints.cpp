/*
 * Turns the match's pickup events into hints over cars. Three subscriptions made in the
 * constructor decide which pickups count and pass those to ShowHint, which finds a template by
 * pickup type and has CreateHint build it in the scene. The handlers hold this object's address
 * and use its scene, match and configuration by reference, so the object must stay in place and
 * those three must outlive it.
 */
#include "game/UI/PickUpHints.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/HitsViewConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/IGame.h"
#include "game/GamePlay/PickUpInfo.h"
#include "game/UI/HintsView.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace Tarvik::UI
{

namespace
{
std::string PickUpTypeName(Core::PickUpType type)
{
    switch (type)
    {
    case Core::PickUpType::Coins:
        return "Coins";
    case Core::PickUpType::Gloves:
        return "Gloves";
    case Core::PickUpType::Rockets:
        return "Rockets";
    }
    // Reached by a value outside the named ones, so the error text still carries its number, such
    // as "7".
    return std::to_string(static_cast<std::int32_t>(type));
}
} // namespace

// Members initialise in declaration order, the references before the subscriptions, so a handler
// finds them set from its first event on.
PickUpHints::PickUpHints(Engine::Scene& owner, Core::IGame& match, const Configuration::HitsViewConfig& hints)
    : scene(owner), game(match), config(hints),
      coins(match.Events().PickedUpCoins,
            [this](Core::Cars::Car& car, const Core::Bonuses::PickUpInfo& pickUp)
            {
                if (car.IsPlayerCar())
                {
                    ShowHint(car, pickUp);
                }
            }),
      gloves(match.Events().PickedUpGloves,
             [this](Core::Cars::Car& car, const Core::Bonuses::PickUpInfo& pickUp)
             {
                 if (car.IsPlayerCar())
                 {
                     ShowHint(car, pickUp);
                 }
             }),
      // Every car's rockets show, but only while the player's match runs.
      rockets(match.Events().PickedUpRockets,
              [this](Core::Cars::Car& car, const Core::Bonuses::PickUpInfo& pickUp)
              {
                  if (game.IsPlaying())
                  {
                      ShowHint(car, pickUp);
                  }
              })
{
}

void PickUpHints::ShowHint(const Core::Cars::Car& car, const Core::Bonuses::PickUpInfo& pickUp)
{
    // Called from a car's trigger handler after the physics step: a hints configuration that misses a
    // type is logged, and the match goes on without that hint.
    try
    {
        // The lookup runs before anything is built, so a type without an entry leaves no object
        // behind in the scene.
        CreateHint(GetHintByType(pickUp.pickUpType), car, static_cast<float>(pickUp.rewardValue));
    }
    catch (const std::out_of_range& error)
    {
        spdlog::error("{}", error.what());
    }
}

const std::string& PickUpHints::GetHintByType(Core::PickUpType type) const
{
    const std::vector<std::string>& hints = config.HintsViews();
    // The type's number is its position in the configured list, so the list must follow the order
    // of the enum. With two entries, 0 and 1 are served and 2 throws. The check is done on signed
    // numbers, which stops a negative one before the cast below could turn it into a huge index.
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(hints.size()))
    {
        throw std::out_of_range(PickUpTypeName(type) + " type is currently not supported");
    }
    return hints[static_cast<std::size_t>(index)];
}

void PickUpHints::CreateHint(const std::string& hintTemplate, const Core::Cars::Car& car, float value)
{
    const Engine::Vec3 position = car.GetTransform().Position() + config.PositionOffset();
    Engine::SceneObject& object = scene.Instantiate(hintTemplate, position, Engine::Math::Identity());
    if (auto* hint = object.GetComponent<HintsView>())
    {
        hint->Setup(value);
        return;
    }
    spdlog::error("The hint template '{}' has no HintsView.", hintTemplate);
    // The instance is already in the scene here, so it is removed rather than left showing without
    // a value.
    scene.Destroy(object);
}

} // namespace Tarvik::UI
