/*
 * Compares the canvas's width and height each frame and moves the element only when the result
 * differs from the placement in force. Awake has to record the portrait rectangle first, because
 * it is both the place to return to and the source of each landscape value left unset. Without a
 * canvas Follow does nothing, and without a recorded rectangle Apply does nothing.
 */
#include "game/UI/Common/LandscapeLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik::UI::Common
{

void LandscapeLayout::Awake()
{
    if (const auto* rect = GetSceneObject().GetComponent<Engine::UI::RectTransform>())
    {
        portrait = {rect->AnchorMin(),        rect->AnchorMax(), rect->Pivot(),
                    rect->AnchoredPosition(), rect->SizeDelta(), rect->GetTransform().LocalScale()};
        recorded = true;
    }
}

void LandscapeLayout::OnEnable()
{
    const auto* rect = GetSceneObject().GetComponent<Engine::UI::RectTransform>();
    canvas = rect ? rect->GetCanvas() : nullptr;
    Follow();
}

void LandscapeLayout::Update()
{
    Follow();
}

void LandscapeLayout::Follow()
{
    if (canvas == nullptr)
    {
        return;
    }
    const Engine::Vec2 screen = canvas->ScreenSize();
    // A square screen counts as portrait: 1000 by 1000 gives false, 1001 by 1000 gives true.
    const bool wide = screen.x > screen.y;
    if (wide != inLandscape)
    {
        Apply(wide);
    }
}

void LandscapeLayout::Apply(bool toLandscape)
{
    auto* rect = GetSceneObject().GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr || !recorded)
    {
        return;
    }
    // Set only past the guard above, so a call that could not place the element leaves the state
    // as it was and Follow tries again on the next frame.
    inLandscape = toLandscape;
    if (!toLandscape)
    {
        rect->SetAnchors(portrait.anchorMin, portrait.anchorMax);
        rect->SetPivot(portrait.pivot);
        rect->SetAnchoredPosition(portrait.anchoredPosition);
        rect->SetSizeDelta(portrait.sizeDelta);
        rect->GetTransform().SetLocalScale(portrait.scale);
        return;
    }
    // Values left out are written back from the portrait record: with only anchoredPosition given,
    // the anchors, pivot and size are set to what they were in portrait.
    rect->SetAnchors(landscape.anchorMin.value_or(portrait.anchorMin),
                     landscape.anchorMax.value_or(portrait.anchorMax));
    rect->SetPivot(landscape.pivot.value_or(portrait.pivot));
    rect->SetAnchoredPosition(landscape.anchoredPosition.value_or(portrait.anchoredPosition));
    rect->SetSizeDelta(landscape.sizeDelta.value_or(portrait.sizeDelta));
    if (landscape.scale)
    {
        rect->GetTransform().SetLocalScale({*landscape.scale, *landscape.scale, portrait.scale.z});
    }
}

} // namespace Tarvik::UI::Common
