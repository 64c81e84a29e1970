/*
 * Resolves the object an animation track aims at and writes a single float to one of its
 * properties. Scales go to the Transform, positions to the RectTransform and alpha to the
 * CanvasGroup, so only the last two depend on a component. CanAnimate reports that need in
 * advance, while the write itself passes over an object without the component; a new property has
 * to be added to both switches.
 */
#include "engine/ui/AnimatedTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI
{

SceneObject* FindAnimatedObject(SceneObject& owner, const std::string& path)
{
    if (path.empty())
    {
        return &owner;
    }
    Transform* found = owner.GetTransform().Find(path);
    return found ? &found->GetSceneObject() : nullptr;
}

bool CanAnimate(const SceneObject& object, AnimatedProperty property)
{
    switch (property)
    {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
        return object.GetComponent<RectTransform>() != nullptr;
    case AnimatedProperty::Alpha:
        return object.GetComponent<CanvasGroup>() != nullptr;
    // The scale properties land here: they use the Transform that the write below takes from the
    // object directly.
    default:
        return true;
    }
}

void WriteAnimatedProperty(SceneObject& object, AnimatedProperty property, float value)
{
    Transform& transform = object.GetTransform();
    // Read first because ScaleX and ScaleY change one axis and must keep the others: ScaleX 3 on
    // (1, 2, 1) gives (3, 2, 1). Scale ignores it and sets all three axes.
    Vec3 scale = transform.LocalScale();
    switch (property)
    {
    case AnimatedProperty::Scale:
        transform.SetLocalScale(Vec3(value));
        return;
    case AnimatedProperty::ScaleX:
        scale.x = value;
        transform.SetLocalScale(scale);
        return;
    case AnimatedProperty::ScaleY:
        scale.y = value;
        transform.SetLocalScale(scale);
        return;
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
        if (auto* rect = object.GetComponent<RectTransform>())
        {
            Vec2 position = rect->AnchoredPosition();
            // Replaces one coordinate of the current position, so separate X and Y tracks can
            // drive the same object.
            position[property == AnimatedProperty::PositionX ? 0 : 1] = value;
            rect->SetAnchoredPosition(position);
        }
        return;
    case AnimatedProperty::Alpha:
        if (auto* group = object.GetComponent<CanvasGroup>())
        {
            group->SetAlpha(value);
        }
        return;
    }
}

} // namespace Engine::UI
