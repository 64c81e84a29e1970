#pragma once
// Gamepad buttons in the common layout: A at the bottom of the face buttons, B to its right.

#include <cstddef>

namespace Engine
{

/// A gamepad button. Count is the number of buttons, not a button.
enum class GamepadButton
{
    A,
    B,
    X,
    Y,
    Start,
    Back,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    Count
};

/// Number of gamepad buttons.
inline constexpr std::size_t GAMEPAD_BUTTON_COUNT = static_cast<std::size_t>(GamepadButton::Count);

} // namespace Engine
