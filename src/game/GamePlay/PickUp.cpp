/*
 * Runs a pickup from its label to its collection. Setup gives it a spot and a label text, Update
 * spins it, and PickIt ends it once, telling listeners through PickedUp. The trigger and label are
 * looked up through their objects on each use, and a missing one is skipped.
 */
#include "game/GamePlay/PickUp.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "game/Common/EffectPool.h"

#include <spdlog/spdlog.h>

#include <string>

namespace Tarvik::GamePlay
{

PickUp::PickUp(PickUpFields values, Engine::Ref<Engine::SceneObject> triggerObject,
               Engine::Ref<Engine::SceneObject> labelObject)
    : settings(std::move(values)), boxColliderObject(std::move(triggerObject)),
      rewardValueTextObject(std::move(labelObject))
{
}

Engine::Collider* PickUp::BoxCollider() const
{
    Engine::SceneObject* object = boxColliderObject.Get();
    return object ? object->GetComponent<Engine::Collider>() : nullptr;
}

Engine::TextMesh* PickUp::RewardValueText() const
{
    Engine::SceneObject* object = rewardValueTextObject.Get();
    return object ? object->GetComponent<Engine::TextMesh>() : nullptr;
}

void PickUp::Setup(std::int32_t spot)
{
    index = spot;
    if (Engine::TextMesh* label = RewardValueText())
    {
        // A gloves pickup worth 5 reads "+5 sec"; any other kind worth 3 reads "+3".
        const char* unit = settings.info.pickUpType == Core::PickUpType::Gloves ? " sec" : "";
        label->SetText("+" + std::to_string(settings.info.rewardValue) + unit);
    }
}

void PickUp::PickIt()
{
    // Two cars can enter the same trigger in one physics step; only the first one collects.
    if (pickedUp)
    {
        return;
    }
    // Set before the steps below, so a listener of PickedUp that calls PickIt again returns at
    // once.
    pickedUp = true;
    ShowEffect();
    // The object stays until the end of the frame, so its trigger is switched off now to take no
    // further cars.
    if (Engine::Collider* trigger = BoxCollider())
    {
        trigger->SetEnabled(false);
    }
    GetScene().Destroy(GetSceneObject());
    // Listeners get a pickup that still exists, since its destruction is deferred, and can read
    // its Index.
    PickedUp.Raise(*this);
}

void PickUp::ShowEffect()
{
    if (settings.pickUpVFX.empty())
    {
        return;
    }
    Engine::Scene& scene = GetScene();
    if (!scene.GetTemplates().Has(settings.pickUpVFX))
    {
        spdlog::error("The pickup '{}' names the effect '{}', which is no template.", GetSceneObject().Name(),
                      settings.pickUpVFX);
        return;
    }
    // From the scene's effect pool, shown for the length of its particles' emission.
    Common::EffectPool::Of(scene).Spawn(settings.pickUpVFX, GetTransform().Position(),
                                        Engine::Math::Identity(), nullptr,
                                        Common::EffectPool::PARTICLES_DURATION);
}

void PickUp::Update()
{
    // Scaling by the frame time keeps the spin independent of the frame rate: 90 degrees per
    // second over 0.02 seconds turns it 1.8 degrees.
    GetTransform().Rotate(Engine::Math::UP, settings.rotationSpeed * GetTime().DeltaTime());
}

} // namespace Tarvik::GamePlay
