/*
 * Wires two optional buttons to the level flow. Awake hides each linked button and registers its
 * handler, and the handler asks the flow given to Setup for the next or the previous level.
 */
#include "game/UI/LevelsView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Core/IMeta.h"

namespace Tarvik::UI
{

void LevelsView::Awake()
{
    if (Engine::UI::Button* button = links.nextLevelButton.Get())
    {
        button->GetSceneObject().SetActive(false);
        AddOnEnableSubscription(*button, [this] { NextLevelOnClick(); });
    }
    if (Engine::UI::Button* button = links.previewLevelButton.Get())
    {
        button->GetSceneObject().SetActive(false);
        AddOnEnableSubscription(*button, [this] { PreviousLevelOnClick(); });
    }
}

void LevelsView::NextLevelOnClick()
{
    // The pointer stays null until Setup, so an earlier click does nothing.
    if (meta != nullptr)
    {
        meta->LoadNextLevel();
    }
}

void LevelsView::PreviousLevelOnClick()
{
    if (meta != nullptr)
    {
        meta->LoadPreviousLevel();
    }
}

} // namespace Tarvik::UI
