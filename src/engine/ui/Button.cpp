/*
 * Forwards pointer callbacks to the button's events without their pointer data; only the click
 * depends on IsInteractable().
 */
#include "engine/ui/Button.h"

namespace Engine::UI
{

void Button::OnPointerDown(const PointerEventData& /*data*/)
{
    PointerDown.Raise();
}

void Button::OnPointerUp(const PointerEventData& /*data*/)
{
    PointerUp.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*data*/)
{
    if (IsInteractable())
    {
        Click.Raise();
    }
}

} // namespace Engine::UI
