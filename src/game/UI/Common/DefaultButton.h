#pragma once
// Marks the button that Enter or a gamepad's south button presses on its screen or popup (PLAY on the
// menu, OK in a dialog). The screen controller presses the first marked button that is shown and
// interactable on the popup on top, or on the current screen when no popup is open.

#include "engine/core/Component.h"

namespace Tarvik::UI::Common
{

/// The default-button marker (template kind "DefaultButton"), on an object that holds a Button.
class DefaultButton : public Engine::Component
{
};

} // namespace Tarvik::UI::Common
