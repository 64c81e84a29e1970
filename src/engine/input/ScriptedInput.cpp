/*
 * Forwards scripted stick and button events to the Input, connecting the gamepad first, which
 * changes nothing if it is already connected.
 */
#include "engine/input/ScriptedInput.h"

namespace Engine
{

void ScriptedInput::SetStick(glm::vec2 stick)
{
    input.ApplyGamepadConnected(true);
    input.ApplyGamepadStick(stick);
}

void ScriptedInput::ButtonDown(GamepadButton button)
{
    input.ApplyGamepadConnected(true);
    input.ApplyGamepadButton(button, true);
}

} // namespace Engine
