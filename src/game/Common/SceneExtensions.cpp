/*
 * Scales an object along a curve over several frames, fits a rectangle to the display's safe area,
 * sets a layer on a whole subtree, replaces a colour's alpha and works out the points of a debug
 * arrow. Only Bounce runs past its call.
 */
#include "game/Common/SceneExtensions.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace Tarvik::Common
{

// The transform must not be null. The curve is taken by value because the routine still reads it
// in later frames.
Engine::Routine SceneExtensions::Bounce(Engine::Transform* transform, Engine::AnimationCurve curve)
{
    // The object may be destroyed between frames, so the reference is tested again after each
    // wait.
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
    // Frames seldom land on the curve's end: with 0.3 second steps and an end at 1, the last
    // sample is at 0.9, so the final value is set here.
    if (target)
    {
        target->SetLocalScale(Engine::Vec3(1) * curve.LastKeyValue());
    }
}

void SceneExtensions::ApplySafeArea(Engine::UI::RectTransform& rect)
{
    const Engine::Display* display = rect.GetScene().GetService<Engine::Display>();
    // Without a display of positive size, the anchors span the whole parent.
    if (!display || display->Size().x <= 0 || display->Size().y <= 0)
    {
        rect.SetAnchors(Engine::Vec2(0), Engine::Vec2(1));
        return;
    }
    // On a screen 2000 high, an area at y 100 with height 1850 starts 50 above the bottom.
    const Engine::Vec2 screen = display->Size();
    const Engine::DisplayRect area = display->SafeArea();
    // The display measures from the top; the interface from the bottom.
    const Engine::UI::SafeAreaRect safe{{area.x, screen.y - (area.y + area.h)}, {area.w, area.h}};
    Engine::UI::ApplySafeArea(rect, safe, screen);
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
    // Both head strokes are the reversed direction, turned about the up axis to either side; for a
    // vertical arrow that turn changes nothing and they lie on the shaft.
    const Engine::Vec3 back = Engine::Math::SafeNormalize(-direction) * headLength;
    const Engine::Vec3 right = Engine::Math::AngleAxis(headAngle, Engine::Math::UP) * back;
    const Engine::Vec3 left = Engine::Math::AngleAxis(-headAngle, Engine::Math::UP) * back;
    return {position, tip, tip + right, tip + left};
}

} // namespace Tarvik::Common
