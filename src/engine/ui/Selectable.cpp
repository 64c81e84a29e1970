/*
 * Works out interactability afresh on each call, so no cached answer goes stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine::UI
{

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetSceneObject());
}

} // namespace Engine::UI
