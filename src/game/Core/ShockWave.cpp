#include "game/Core/ShockWave.h"

#include "engine/anim/Easing.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/Common/EffectPool.h"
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
    shockedObjects.clear();
    const float duration = trampolinesConfig.ShockWaveTime();
    Engine::Color faded{};
    if (Engine::MeshRenderer* renderer = RingRenderer())
    {
        // A wave shown again by the pool starts from the colour it was built with, not its faded one.
        Engine::Color& color = renderer->GetMaterial().color;
        if (!ringColorKept)
        {
            ringColor = color;
            ringColorKept = true;
        }
        color = ringColor;
        faded = color;
        faded.a = 0.0f;
    }
    const float radius = trampolinesConfig.ShockWaveRadius();
    GetTransform().SetLocalScale(Engine::Vec3(0.0f));
    StartRoutine(Spread(duration, radius, faded));
    if (SoundManager* sound = SoundManager::Instance())
    {
        sound->PlaysShockWave();
    }
}

Engine::MeshRenderer* ShockWave::RingRenderer() const
{
    return meshRendererObject ? meshRendererObject->GetComponent<Engine::MeshRenderer>() : nullptr;
}

Engine::Routine ShockWave::Spread(float duration, float radius, Engine::Color faded)
{
    // The fade and the growth as a colour and a scale tween made them, frame for frame: they start one
    // frame late, read where they start from then, and ease by the default ease over scaled time.
    co_await Engine::NextFrame();
    Engine::MeshRenderer* ringAtStart = RingRenderer();
    const Engine::Color from = ringAtStart ? ringAtStart->GetMaterial().color : Engine::Color();
    const Engine::Vec3 fromScale = GetTransform().LocalScale();
    const Engine::Vec3 toScale(radius);
    const auto apply = [&](float p)
    {
        if (Engine::MeshRenderer* ring = RingRenderer())
        {
            ring->GetMaterial().color =
                Engine::Color(from.r + (faded.r - from.r) * p, from.g + (faded.g - from.g) * p,
                              from.b + (faded.b - from.b) * p, from.a + (faded.a - from.a) * p);
        }
        GetTransform().SetLocalScale(fromScale + (toScale - fromScale) * p);
    };
    duration = std::max(0.0f, duration);
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        co_await Engine::NextFrame();
        elapsed += GetTime().DeltaTime();
        apply(Engine::Evaluate(Engine::DEFAULT_EASE, std::min(1.0f, elapsed / duration)));
    }
    if (duration <= 0.0f)
    {
        apply(1.0f);
    }
    if (!Common::EffectPool::Of(GetScene()).Return(GetSceneObject()))
    {
        GetScene().Destroy(GetSceneObject());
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
