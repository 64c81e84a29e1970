#include "game/Core/Cars/BotCar.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Field/IFieldSizeProvider.h"

namespace Tarvik::Core::Cars
{

namespace
{
/// Length of the jump test ray, world units.
constexpr float JUMP_CHECK_DISTANCE = 2.0f;
/// The target square's side per tile radius and tile of field size.
constexpr float TARGET_SQUARE_FACTOR = 1.3333334f;
} // namespace

BotCar::BotCar(CarParts parts, Engine::Ref<Engine::SceneObject> carNameObject)
    : Car(std::move(parts)), carName(std::move(carNameObject))
{
}

void BotCar::Setup(const Configuration::GameConfig& gameConfig, bool isPlayerCar,
                   const std::string& skinPrefab, const Configuration::TrailConfigObject* trailConfig,
                   const IFieldSizeProvider& fieldSize, const Bonuses::PickUpInfo* pickUp)
{
    Car::Setup(gameConfig, isPlayerCar, skinPrefab, trailConfig, pickUp);
    botsConfig = &gameConfig.BotsConfig();
    gameFieldConfig = &gameConfig.GameFieldConfig();
    fieldSizeProvider = &fieldSize;
    target = GenerateTarget();
}

void BotCar::SetName(std::string name)
{
    botName = std::move(name);
    if (Engine::SceneObject* label = carName.Get())
    {
        if (auto* text = label->GetComponent<Engine::TextMesh>())
        {
            text->SetText(botName);
        }
    }
}

Engine::Vec3 BotCar::GenerateTarget() const
{
    const float side = targetSpawnFieldPercent * gameFieldConfig->HexagonRadius() *
                       static_cast<float>(fieldSizeProvider->CurrentFieldSize()) * TARGET_SQUARE_FACTOR;
    auto& random = Engine::Random::Shared();
    const float x = random.Range(-side / 2.0f, side / 2.0f);
    const float z = random.Range(-side / 2.0f, side / 2.0f);
    return Engine::Vec3(x, gameFieldConfig->FieldHeight(), z);
}

void BotCar::UpdateSteering(bool isActiveAI)
{
    if (!botsConfig)
    {
        return;
    }
    const Engine::Transform& transform = GetTransform();
    const Engine::Vec3 position = transform.Position();
    const Engine::Vec3 forward = transform.Forward();
    const float angle = Engine::Math::Angle(forward, target - position);
    changeDirTimer += GetTime().DeltaTime();

    if (angle < botsConfig->AngleToStopAiming())
    {
        aimed = true;
        Controls().stopSteering = true;
    }
    if (!aimed || angle > botsConfig->AngleToStartAiming())
    {
        aimed = false;
        if (changeDirTimer >= botsConfig->ChangeDirectionPeriod())
        {
            // The line through the car along its heading, read at the target's x. Facing exactly along z
            // (fx = 0) takes the second branch, as it always has.
            const float fx = forward.x;
            const float zLine = position.z + forward.z / fx * (target.x - position.x);
            lastDirection = (fx > 0.0f && target.z >= zLine) || (fx <= 0.0f && target.z < zLine);
            changeDirTimer = 0.0f;
        }
        Controls().steer = lastDirection ? -1.0f : 1.0f;
    }

    if (!isActiveAI)
    {
        return;
    }
    const Engine::Vec3 toTarget = position - target;
    if (glm::dot(toTarget, toTarget) < botsConfig->TargetReachDistanceSqr())
    {
        target = GenerateTarget();
    }
    // A request the movement would drop needs no look under the car. Nothing between here and the
    // car's step changes what the movement would say: only its own step and the contacts after the
    // physics step touch its jump state.
    const float now = static_cast<float>(GetTime().TimeSinceStart());
    if (Movement().WouldTakeJump(now) && NeedToJump())
    {
        Controls().jumpAskedAt = now;
    }
}

bool BotCar::NeedToJump()
{
    const Engine::Vec3 position = GetTransform().Position();
    const float triggerHeight = botsConfig->BotJumpTriggerHeight();
    if (position.y > gameFieldConfig->FieldHeight() + triggerHeight)
    {
        return false;
    }
    // Looked up once: the scene's physics lives as long as the scene, longer than its cars.
    if (!physics)
    {
        physics = Engine::PhysicsScene::Of(GetScene());
    }
    if (!physics)
    {
        return false;
    }
    const Engine::Vec3 origin = position + Engine::Math::UP * triggerHeight;
    // Over the middle of a resting tile the ray would surely hit it: the field's layout tells so without
    // a walk through the physics world, and the ray is cast only where that is not sure.
    if (fieldSizeProvider && fieldSizeProvider->SurelyOverRestingTile(origin, JUMP_CHECK_DISTANCE))
    {
        return false;
    }
    return !physics->Raycast(origin, -Engine::Math::UP, JUMP_CHECK_DISTANCE, Engine::ALL_LAYERS, &RigidBody())
                .has_value();
}

} // namespace Tarvik::Core::Cars
