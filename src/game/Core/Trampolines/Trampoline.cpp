#include "game/Core/Trampolines/Trampoline.h"

#include "engine/anim/EaseRoutine.h"
#include "engine/anim/Easing.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "game/Core/Trampolines/ColliderBounds.h"
#include "game/GamePlay/PickUp.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::Core
{

namespace
{
// Moves the trampoline down to `to` over `duration` seconds of scaled time, eased as a move tween would,
// frame for frame: it starts one frame late, from where the trampoline is then, and ends when it is gone.
// A routine on the scheduler's kept frames, so a drop mid-match builds nothing.
Engine::Routine DropTo(Engine::Ref<Engine::Transform> target, Engine::Vec3 to, float duration,
                       const Engine::Time* time)
{
    return Engine::EaseEachFrame(
        duration, time, [target] { return static_cast<bool>(target); },
        [target, to]
        {
            return [target, to, from = target->Position()](float p)
            { target->SetPosition(from + (to - from) * Engine::Evaluate(Engine::DEFAULT_EASE, p)); };
        });
}
} // namespace

Trampoline::Trampoline(Engine::Ref<Engine::SceneObject> jumpColliderObject,
                       Engine::Ref<Engine::SceneObject> boundColliderObject,
                       Engine::Ref<Engine::SceneObject> pickUpsRoot, TrampolineFields settings)
    : jumpColliderObject(std::move(jumpColliderObject)), boundColliderObject(std::move(boundColliderObject)),
      pickUpsRoot(std::move(pickUpsRoot)), hexagonLayer(settings.hexagonLayer),
      checkFloorPeriod(settings.checkFloorPeriod), checkFloorRadius(settings.checkFloorRadius),
      dropDistance(settings.dropDistance), dropTime(settings.dropTime)
{
}

void Trampoline::Awake()
{
    // The colliders are looked up here rather than at construction because a template builds its
    // components in tree order, so a child's collider may not exist yet when this component is made.
    jumpCollider = jumpColliderObject ? jumpColliderObject->GetComponent<Engine::Collider>() : nullptr;
    boundCollider = boundColliderObject ? boundColliderObject->GetComponent<Engine::Collider>() : nullptr;
    if (!jumpCollider || !boundCollider)
    {
        spdlog::error("[Field] Trampoline '{}' lacks its {} collider", GetSceneObject().Name(),
                      jumpCollider ? "bound" : "jump");
    }
    startPos = GetTransform().Position();
    if (pickUpsRoot)
    {
        for (GamePlay::PickUp* pickUp : pickUpsRoot->GetComponentsInChildren<GamePlay::PickUp>(true))
        {
            pickUps.emplace_back(pickUp);
        }
        pickUpsRoot->SetActive(false);
    }
}

void Trampoline::EnablePickUps()
{
    if (!pickUpsRoot)
    {
        return;
    }
    pickUpsRoot->SetActive(true);
    for (const auto& pickUp : pickUps)
    {
        if (pickUp)
        {
            pickUp->Setup(0);
        }
    }
}

void Trampoline::ResetPosition()
{
    dropMove.Stop();
    GetTransform().SetPosition(startPos);
    dropped = false;
}

void Trampoline::Update()
{
    if (dropped)
    {
        return;
    }
    checkFloorTimer += GetTime().DeltaTime();
    if (checkFloorTimer > checkFloorPeriod)
    {
        checkFloorTimer -= checkFloorPeriod;
        CheckFloor();
    }
}

void Trampoline::CheckFloor()
{
    const Engine::PhysicsScene* physics = Engine::PhysicsScene::Of(GetScene());
    if (!physics || !boundCollider)
    {
        return;
    }
    const Engine::Vec3 centre = ColliderBounds::Of(*boundCollider).Center();
    if (physics->CheckSphere(centre, checkFloorRadius, Engine::LayerMask(hexagonLayer)))
    {
        return;
    }
    const Engine::Vec3 target = GetTransform().Position() - Engine::Vec3(0.0f, dropDistance, 0.0f);
    dropMove = GetScene().GetScheduler().Start(DropTo(GetTransform(), target, dropTime, &GetTime()));
    dropped = true;
}

} // namespace Tarvik::Core
