#include "game/Common/SceneExtensions.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Tarvik::Common
{

Engine::Routine SceneExtensions::Bounce(Engine::Transform* transform, Engine::AnimationCurve curve)
{
    const Engine::Ref<Engine::Transform> target(transform);
    const Engine::Time& time = transform->GetSceneObject().GetScene().GetTime();
    float elapsed = 0;
    while (elapsed <= curve.LastKeyTime())
    {
        if (!target)
        {
            co_return;
        }
        target->SetLocalScale(Engine::Vec3(1) * curve.Evaluate(elapsed));
        elapsed += time.DeltaTime();
        co_await Engine::NextFrame();
    }
    if (target)
    {
        target->SetLocalScale(Engine::Vec3(1) * curve.LastKeyValue());
    }
}

void SceneExtensions::SetLayerRecursively(Engine::Transform& root, int layer)
{
    root.GetSceneObject().SetLayer(layer);
    for (Engine::Transform* child : root.Children())
    {
        SetLayerRecursively(*child, layer);
    }
}

Engine::Color SceneExtensions::GetWithTransparent(const Engine::Color& color, float transparent)
{
    return {color.r, color.g, color.b, transparent};
}

DebugArrow DebugArrow::Make(const Engine::Vec3& position, const Engine::Vec3& direction, float headLength,
                            float headAngle)
{
    const Engine::Vec3 tip = position + direction;
    const Engine::Vec3 back = Engine::Math::SafeNormalize(-direction) * headLength;
    const Engine::Vec3 right = Engine::Math::AngleAxis(headAngle, Engine::Math::UP) * back;
    const Engine::Vec3 left = Engine::Math::AngleAxis(-headAngle, Engine::Math::UP) * back;
    return {position, tip, tip + right, tip + left};
}

} // namespace Tarvik::Common
