/*
 * Builds a car's companions, runs them in a fixed order and passes the engine's contact callbacks
 * on as events. Awake looks up the template's components, Setup needs them to build the
 * companions, and StartMotion, StopMotion and Turn need those companions. Whoever drives the car
 * writes into its controls, which Step takes and hands to the movement and the view. The
 * raceStarted flag, switched by StartMotion and StopMotion, decides whether Step goes on to the
 * force model.
 */
#include "game/Core/Cars/Car.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/Cars/CarViewController.h"
#include "game/Core/MatchEvents.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <utility>

namespace Tarvik::Core::Cars
{

namespace
{
template <typename T> T* Find(const Engine::Ref<Engine::SceneObject>& object)
{
    return object ? object->GetComponent<T>() : nullptr;
}
} // namespace

Car::Car(CarParts carParts) : parts(std::move(carParts)), events(std::make_shared<MatchEvents>()) {}

// Defined here, where the companion types are complete, because the unique_ptr members need that
// to delete them. Members are destroyed in reverse order of declaration, so the view controller
// goes before the trails and the movement it was built from.
Car::~Car() = default;

void Car::SetEventsRecord(std::shared_ptr<MatchEvents> record)
{
    // The record is never left null, which lets Events() dereference it unchecked.
    events = record ? std::move(record) : std::make_shared<MatchEvents>();
}

void Car::Awake()
{
    triggerCollider = Find<Engine::Collider>(parts.triggerCollider);
    rigidbodyCollider = Find<Engine::Collider>(parts.rigidbodyCollider);
    rigidBody = Find<Engine::RigidBody>(parts.rigidBody);
    placeholder = Find<Core::CarView>(parts.carView);
    // A gap is only logged at this point; Setup throws for the same one. A missing placeholder
    // skin does not count as a gap.
    if (!triggerCollider || !rigidbodyCollider || !rigidBody || !parts.viewRoot)
    {
        spdlog::error("The car '{}' lacks its view root, trigger capsule, body capsule or rigid body.",
                      GetSceneObject().Name());
    }
}

void Car::Setup(const Configuration::GameConfig& config, bool playerCar, const std::string& skinPrefab,
                const Configuration::TrailConfigObject* trailConfig, const Bonuses::PickUpInfo* pickUp)
{
    if (!triggerCollider || !rigidbodyCollider || !rigidBody || !parts.viewRoot)
    {
        throw std::invalid_argument("The car '" + GetSceneObject().Name() +
                                    "' lacks its view root, trigger capsule, body capsule or rigid body.");
    }
    gameConfig = &config;
    isPlayerCar = playerCar;
    triggerCollider->SetEnabled(false);
    raceStarted = false;
    Engine::Transform& carTransform = GetTransform();
    // The movement and the trails must exist before the view controller, which is built from both.
    carMovement = std::make_unique<CarMovement>(*this, config, carTransform, *triggerCollider, *rigidBody);
    boostersHandler = std::make_unique<CarBoosters>(*this, config, pickUp);
    trampolineController = std::make_unique<CarTrampolineController>(config, *this, ViewRoot());
    trails = std::make_unique<CarTrails>(config, *this, carTransform);
    carViewController = std::make_unique<Cars::CarViewController>(
        ViewRoot(), *carMovement, config.CarsConfig(), placeholder.Get(), skinPrefab, *trails,
        *triggerCollider, *rigidbodyCollider);
    // By now CarView() gives the view controller's skin instead of the placeholder.
    trails->Setup(trailConfig);
}

void Car::StartMotion()
{
    carMovement->StartMotion();
    raceStarted = true;
}

void Car::StopMotion()
{
    carMovement->StopMotion();
    raceStarted = false;
    carViewController->ResetViewRotation();
}

void Car::Turn(float direction)
{
    carMovement->Turn(direction);
    carViewController->Turn(direction);
}

float Car::PosZ() const
{
    return GetTransform().Position().z;
}

Core::CarView* Car::CarView() const
{
    return carViewController ? carViewController->CarView() : placeholder.Get();
}

Engine::Transform& Car::ViewRoot() const
{
    return parts.viewRoot->GetTransform();
}

void Car::Update()
{
    if (!IsSetUp())
    {
        return;
    }
    boostersHandler->Update();
    carMovement->Update();
}

void Car::Step()
{
    if (!IsSetUp())
    {
        return;
    }
    // Taking the controls and resetting them together makes a request count for one step only. It
    // comes before the race check, so requests made while the car stands still do not wait for the
    // start.
    const CarControls step = std::exchange(controls, CarControls{});
    if (step.stopSteering)
    {
        carMovement->StopTurn();
    }
    if (step.steer)
    {
        Turn(*step.steer);
    }
    if (step.jumpAskedAt)
    {
        carMovement->Jump(*step.jumpAskedAt);
    }
    if (!raceStarted)
    {
        return;
    }
    carMovement->FixedUpdate();
    carViewController->Synchronize();
    // The trails only move what is drawn.
    if (GetScene().Viewed())
    {
        trails->TransformTrails();
    }
}

void Car::OnCollisionEnter(const Engine::Collision& collision)
{
    CollisionEnter.Raise(collision);
}

void Car::OnTriggerEnter(Engine::Collider& other)
{
    TriggerEnter.Raise(other);
}

void Car::OnTriggerExit(Engine::Collider& other)
{
    TriggerExit.Raise(other);
}

} // namespace Tarvik::Core::Cars
