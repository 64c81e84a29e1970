#pragma once
// A car of the match, the player's or a bot's: the hub that owns the car's companions (movement,
// boosters, trampoline flight, trails, view) and forwards the physics notifications to them as events.
// Frame phases: Update runs the boosters and then the movement; once per physics step the match calls Step,
// which applies the car's controls and (while the race runs) the force model, the view and the trails;
// contacts and trigger changes arrive after the physics step.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Cars/CarControls.h"

#include <memory>
#include <string>

namespace Engine
{
class Collider;
class RigidBody;
class SceneObject;
class Transform;
struct Collision;
} // namespace Engine

namespace Tarvik::Configuration
{
class GameConfig;
class TrailConfigObject;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{
class CarView;
struct MatchEvents;
} // namespace Tarvik::Core

namespace Tarvik::Core::Bonuses
{
struct PickUpInfo;
}

namespace Tarvik::Core::Cars
{

class CarMovement;
class CarBoosters;
class CarTrampolineController;
class CarTrails;
class CarViewController;

/// The objects of a car template that the car works with (set in the template).
struct CarParts
{
    Engine::Ref<Engine::SceneObject> viewRoot;          ///< carries the visible skin
    Engine::Ref<Engine::SceneObject> triggerCollider;   ///< holds the trigger capsule (tiles and pickups)
    Engine::Ref<Engine::SceneObject> rigidbodyCollider; ///< holds the solid capsule
    Engine::Ref<Engine::SceneObject> carView;           ///< the placeholder skin
    Engine::Ref<Engine::SceneObject> rigidBody;         ///< holds the rigid body
    Engine::Ref<Engine::SceneObject> glovesRadialBar;   ///< gloves time shown over the car
    Engine::Ref<Engine::SceneObject> rocketRadialBar;   ///< rocket count shown over the car
};

/// The car component.
class Car : public Engine::Component
{
public:
    /// A car made of the given template parts.
    explicit Car(CarParts parts);
    ~Car() override;

    /// Prepares the car to stand still until StartMotion: body kinematic, trigger off, then builds the
    /// movement, boosters (with the starting pickup, may be null), trampoline controller, trails and view
    /// (skinPrefab replaces the placeholder), and finally puts on the trail (may be null).
    /// std::invalid_argument when the template lacks one of the parts the car needs.
    void Setup(const Configuration::GameConfig& gameConfig, bool isPlayerCar, const std::string& skinPrefab,
               const Configuration::TrailConfigObject* trailConfig, const Bonuses::PickUpInfo* pickUp);
    /// The race begins for this car: dynamic body, trigger on.
    void StartMotion();
    /// The car stops: no velocity, kinematic, trigger off, view rotation reset.
    void StopMotion();
    /// Steering, -1 (left) .. 1 (right), once per physics step; turns the body and rolls the view.
    void Turn(float direction);

    /// This step's controls, written by whoever drives the car before the match steps it.
    CarControls& Controls() { return controls; }
    /// One physics step, called by the match (not by the engine, so the order of the step does not depend
    /// on which object was created first): applies the controls (stop steering, then the steer, then the
    /// jump request) and clears them; then, only while the race runs, the force model and the waiting
    /// jump, the view and the trails.
    void Step();

    /// The race has started for this car.
    bool RaceStarted() const { return raceStarted; }
    /// The car is the player's.
    bool IsPlayerCar() const { return isPlayerCar; }
    /// World z of the car.
    float PosZ() const;
    /// The root configuration given at set-up (null before Setup).
    const Configuration::GameConfig* GameConfig() const { return gameConfig; }

    /// The driving model (valid after Setup).
    CarMovement& Movement() const { return *carMovement; }
    /// The boosters (valid after Setup).
    CarBoosters& BoostersHandler() const { return *boostersHandler; }
    /// The trampoline flight (valid after Setup).
    CarTrampolineController& TrampolineController() const { return *trampolineController; }
    /// The trails (valid after Setup).
    CarTrails& Trails() const { return *trails; }
    /// The skin and its animation (valid after Setup).
    Cars::CarViewController& CarViewController() const { return *carViewController; }
    /// True once Setup has built the companions.
    bool IsSetUp() const { return carMovement != nullptr; }
    /// The current skin: the placeholder before Setup.
    Core::CarView* CarView() const;

    /// The object that carries the skin.
    Engine::Transform& ViewRoot() const;
    /// The trigger capsule.
    Engine::Collider& TriggerCollider() const { return *triggerCollider; }
    /// The solid capsule.
    Engine::Collider& RigidbodyCollider() const { return *rigidbodyCollider; }
    /// The car's body.
    Engine::RigidBody& RigidBody() const { return *rigidBody; }
    /// The gloves bar object (may be absent).
    Engine::SceneObject* GlovesRadialBar() const { return parts.glovesRadialBar.Get(); }
    /// The rockets bar object (may be absent).
    Engine::SceneObject* RocketRadialBar() const { return parts.rocketRadialBar.Get(); }

    /// The record the car and its companions publish what happens on: its match's once the roster took
    /// the car in, a record of the car's own before that and after the roster let it go.
    MatchEvents& Events() const { return *events; }
    /// The record itself, for what outlives the car (its flying rockets).
    const std::shared_ptr<MatchEvents>& EventsRecord() const { return events; }
    /// From now on the car publishes on record; null gives it a fresh record of its own.
    void SetEventsRecord(std::shared_ptr<MatchEvents> record);

    /// The car's body touched something (after the physics step).
    Engine::Event<const Engine::Collision&> CollisionEnter;
    /// A collider began to overlap the car's trigger (after the physics step).
    Engine::Event<Engine::Collider&> TriggerEnter;
    /// A collider stopped overlapping the car's trigger (after the physics step).
    Engine::Event<Engine::Collider&> TriggerExit;

protected:
    /// Finds the colliders, the body and the placeholder skin of the template.
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    CarParts parts;
    Engine::Collider* triggerCollider = nullptr;
    Engine::Collider* rigidbodyCollider = nullptr;
    Engine::RigidBody* rigidBody = nullptr;
    Engine::Ref<Core::CarView> placeholder;

    const Configuration::GameConfig* gameConfig = nullptr;
    std::shared_ptr<MatchEvents> events;
    bool raceStarted = false;
    bool isPlayerCar = false;
    CarControls controls;
    std::unique_ptr<CarMovement> carMovement;
    std::unique_ptr<CarBoosters> boostersHandler;
    std::unique_ptr<CarTrampolineController> trampolineController;
    std::unique_ptr<CarTrails> trails;
    std::unique_ptr<Cars::CarViewController> carViewController;
};

} // namespace Tarvik::Core::Cars
