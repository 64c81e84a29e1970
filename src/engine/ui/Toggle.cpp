/*
 * Keeps a toggle's state, its check graphics and its group in step, with clicks and group
 * switching both going through SetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI
{

void Toggle::SetIsOn(bool value, bool notify)
{
    if (isOn == value)
    {
        return;
    }
    // Stored before the group and listeners run, so a nested call with the same state returns at
    // once. The other toggles go off, and notify their listeners, before this one raises its own
    // event.
    isOn = value;
    ShowState();
    if (isOn && group)
    {
        group->TurnOthersOff(*this, notify);
    }
    if (notify)
    {
        ValueChanged.Raise(isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (group)
    {
        group->Leave(*this);
    }
    group = value;
    if (value)
    {
        value->Join(*this);
        if (isOn)
        {
            value->TurnOthersOff(*this, true);
        }
    }
}

void Toggle::SetCheckGraphic(Graphic* value)
{
    checkGraphic = value;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/)
{
    if (!IsInteractable())
    {
        return;
    }
    // This rule binds clicks only; SetIsOn(false) from code can still leave the group with none
    // on.
    if (isOn && group && !group->AllowSwitchOff())
    {
        return;
    }
    SetIsOn(!isOn);
}

void Toggle::OnDestroy()
{
    if (group)
    {
        group->Leave(*this);
    }
}

void Toggle::ShowState()
{
    if (checkGraphic)
    {
        // What sits on the check mark (an "ON" label) belongs to it and shows with it.
        for (Graphic* graphic : checkGraphic->GetSceneObject().GetComponentsInChildren<Graphic>(true))
        {
            graphic->SetEnabled(isOn);
        }
    }
}

} // namespace Engine::UI
