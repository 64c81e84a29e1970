#pragma once
// Marks the button that Escape or a gamepad's east button presses on its screen when no popup is open (the
// final screen's SKIP and CONTINUE, which lead back to the menu). A popup on top is closed instead.

#include "engine/core/Component.h"

namespace Tarvik::UI::Common
{

/// The back-button marker (template kind "BackButton"), on an object that holds a Button.
class BackButton : public Engine::Component
{
};

} // namespace Tarvik::UI::Common
