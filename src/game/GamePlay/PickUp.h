#pragma once
// A pickup hovering over the field (or riding a trampoline): coins, gloves or rockets. The collecting car's
// boosters call PickIt from their trigger handler (after the physics step) and then apply Info(); the field
// pickups manager listens to PickedUp to start the spot's reload. It spins about the vertical axis every
// frame (Update phase).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/GamePlay/PickUpInfo.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Collider;
class SceneObject;
class TextMesh;
} // namespace Engine

namespace Tarvik::GamePlay
{

/// What a pickup template sets on its PickUp component.
struct PickUpFields
{
    Core::Bonuses::PickUpInfo info; ///< kind, booster kind, reward value and booster settings
    float rotationSpeed = 0.0f;     ///< degrees per second about the vertical axis
    std::string pickUpVFX;          ///< effect template shown when collected; empty for none
};

/// The component on every pickup template.
class PickUp : public Engine::Component
{
public:
    /// A pickup whose trigger volume is the Collider of boxColliderObject and whose value label is the
    /// TextMesh of rewardValueTextObject (either object may be null); the components are looked up when
    /// used, so they may be added after this one.
    PickUp(PickUpFields settings, Engine::Ref<Engine::SceneObject> boxColliderObject,
           Engine::Ref<Engine::SceneObject> rewardValueTextObject);

    /// What the pickup gives.
    Core::PickUpType PickUpType() const { return settings.info.pickUpType; }
    /// Whether its booster is timed or lasts until the car is out.
    Core::Bonuses::BoosterType BoosterType() const { return settings.info.boosterType; }
    /// Coins given, gloves seconds or number of rockets.
    std::int32_t RewardValue() const { return settings.info.rewardValue; }
    /// GlovesConfig or RocketLauncherConfig; null for coins.
    const Configuration::PickUpConfig* PickUpConfig() const { return settings.info.PickUpConfig(); }
    /// The same values as the record cars take.
    const Core::Bonuses::PickUpInfo& Info() const { return settings.info; }
    /// Spin speed, degrees per second.
    float RotationSpeed() const { return settings.rotationSpeed; }
    /// The effect template shown when collected; empty for none.
    const std::string& EffectTemplate() const { return settings.pickUpVFX; }
    /// The spot this pickup stands on (0 for trampoline pickups).
    std::int32_t Index() const { return index; }
    /// True once PickIt ran; a car entering the trigger in the same step as the collector should skip it.
    bool IsPickedUp() const { return pickedUp; }
    /// The trigger volume, or null.
    Engine::Collider* BoxCollider() const;
    /// The value label, or null.
    Engine::TextMesh* RewardValueText() const;

    /// Sets the spot number and the label: "+{0}{1}" with the reward value and " sec" for gloves.
    void Setup(std::int32_t index);
    /// Collects the pickup: shows the effect, switches the trigger off, destroys the pickup at the end of
    /// the frame and raises PickedUp. Only the first call does anything.
    void PickIt();

    /// Raised once, when the pickup is collected (from PickIt, in the phase of its caller).
    Engine::Event<PickUp&> PickedUp;

protected:
    void Update() override;

private:
    void ShowEffect();

    PickUpFields settings;
    Engine::Ref<Engine::SceneObject> boxColliderObject;
    Engine::Ref<Engine::SceneObject> rewardValueTextObject;
    std::int32_t index = 0;
    bool pickedUp = false;
};

} // namespace Tarvik::GamePlay
