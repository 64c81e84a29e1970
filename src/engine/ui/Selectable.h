#pragma once
// The base of widgets the player can use: buttons, toggles, sliders.

#include "engine/core/Component.h"

namespace Engine::UI
{

/// A widget that can be switched off for the player. It needs a raycast-target Graphic on its object
/// or a child to receive the pointer.
class Selectable : public Component
{
public:
    /// The widget's own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Interactable, active and enabled, and every enabled CanvasGroup above allows interaction.
    bool IsInteractable() const;

private:
    bool interactable = true;
};

} // namespace Engine::UI
