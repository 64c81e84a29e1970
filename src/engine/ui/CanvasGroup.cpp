/*
 * Combines the enabled groups from an object up to the root: alphas multiply, while a single
 * refusal is enough to deny interaction or raycasts. Nothing is cached, so a changed group counts
 * at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Engine::UI
{
namespace
{

template <typename F> void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        for (const CanvasGroup* group : t->GetSceneObject().GetComponents<CanvasGroup>())
        {
            if (group->Enabled())
            {
                visit(*group);
            }
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value)
{
    alpha = Math::Clamp01(value);
}

float GroupAlpha(const SceneObject& object)
{
    float alpha = 1;
    // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object)
{
    bool allowed = true;
    // The walk has no early exit, so the flag must keep an earlier refusal.
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool GroupsAllowRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

} // namespace Engine::UI
