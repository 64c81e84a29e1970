#include "game/Core/ShockWave.h"

#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configuration/TrampolinesConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarvik::Core
{

ShockWave::ShockWave(Engine::Ref<Engine::SceneObject> meshRenderer, ShockWaveFields waveSettings)
    : meshRendererObject(std::move(meshRenderer)), settings(waveSettings)
{
    shockedObjects.reserve(SHOCKED_OBJECTS_CAPACITY);
}

void ShockWave::Init(Engine::SceneObject& excludeObject,
                     const Configuration::TrampolinesConfig& trampolinesConfig)
{
    protectedObject = excludeObject;
    hitForce = trampolinesConfig.ShockWaveHitPower();
    initialised = true;
    const float duration = trampolinesConfig.ShockWaveTime();

    if (Engine::MeshRenderer* renderer =
            meshRendererObject ? meshRendererObject->GetComponent<Engine::MeshRenderer>() : nullptr)
    {
        Engine::Ref<Engine::MeshRenderer> ring(renderer);
        Engine::Color faded = renderer->GetMaterial().color;
        faded.a = 0.0f;
        Engine::Tweens::ColorTo(
            GetScene(), [ring] { return ring ? ring->GetMaterial().color : Engine::Color(); },
            [ring](Engine::Color color)
            {
                if (ring)
                {
                    ring->GetMaterial().color = color;
                }
            },
            faded, duration, [ring] { return static_cast<bool>(ring); });
    }

    const float radius = trampolinesConfig.ShockWaveRadius();
    GetTransform().SetLocalScale(Engine::Vec3(0.0f));
    Engine::Ref<Engine::SceneObject> self(GetSceneObject());
    Engine::Tweens::Scale(GetTransform(), Engine::Vec3(radius), duration)
        .OnComplete(
            [self]
            {
                if (Engine::SceneObject* wave = self.Get())
                {
                    wave->GetScene().Destroy(*wave);
                }
            });

    if (SoundManager* sound = SoundManager::Instance())
    {
        sound->PlaysShockWave();
    }
}

float ShockWave::Reach() const
{
    return settings.hitRadius * std::abs(GetTransform().LossyScale().x);
}

void ShockWave::FixedUpdate()
{
    const Engine::PhysicsScene* physics = Engine::PhysicsScene::Of(GetScene());
    const float reach = Reach();
    if (!initialised || !physics || reach <= 0.0f)
    {
        return;
    }
    const std::uint32_t mask =
        settings.carLayer < 0 ? Engine::ALL_LAYERS : Engine::LayerMask(settings.carLayer);
    // Every wave of the scene shares one list of hits: a wave lives for a moment, and a list of its own
    // would be new memory for each. Nothing in the loop below runs another wave's step.
    static thread_local std::vector<Engine::Collider*> hits;
    physics->OverlapSphere(GetTransform().Position(), reach, hits, mask);
    for (Engine::Collider* collider : hits)
    {
        Cars::Car* car = collider->GetSceneObject().GetComponentInParent<Cars::Car>();
        if (!car || !car->IsSetUp() || &car->GetSceneObject() == protectedObject.Get())
        {
            continue;
        }
        const bool shocked =
            std::any_of(shockedObjects.begin(), shockedObjects.end(),
                        [car](const auto& object) { return object.Get() == &car->GetSceneObject(); });
        // A car still in its trampoline flight is left alone; it may be reached once it has landed.
        if (shocked || car->Movement().IsCharged())
        {
            continue;
        }
        Hit(*car);
    }
}

void ShockWave::Hit(Cars::Car& car)
{
    shockedObjects.emplace_back(car.GetSceneObject());
    const Engine::Vec3 away =
        Engine::Math::SafeNormalize(car.GetTransform().Position() - GetTransform().Position());
    car.Movement().AddForce(away * hitForce, Engine::ForceMode::Impulse);
    CarShocked.Raise(car);
}

} // namespace Tarvik::Core
