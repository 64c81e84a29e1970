#pragma once
// Fades, locks or lets the pointer through a whole subtree of the interface at once.

#include "engine/core/Component.h"

namespace Engine::UI
{

/// Alpha, interactivity and pointer blocking for this object and everything below it. Groups multiply
/// down the hierarchy; a disabled group has no effect.
class CanvasGroup : public Component
{
public:
    /// Opacity multiplier of the subtree, 0..1 (values outside are clamped).
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    /// False makes every Selectable of the subtree non-interactable.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// False lets the pointer pass through the subtree's graphics.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// The product of the alphas of the enabled CanvasGroups on the object and its ancestors.
float GroupAlpha(const SceneObject& object);
/// False when an enabled CanvasGroup on the object or an ancestor is not interactable.
bool GroupsAllowInteraction(const SceneObject& object);
/// False when an enabled CanvasGroup on the object or an ancestor does not block raycasts.
bool GroupsAllowRaycasts(const SceneObject& object);

} // namespace Engine::UI
