#pragma once
// Input driven by code: for tests, replays and headless runs.

#include "engine/input/Input.h"

namespace Engine
{

/// Applies scripted events to an Input as events of its current frame. The Input must outlive this.
class ScriptedInput
{
public:
    /// Feeds the given input.
    explicit ScriptedInput(Input& input) : input(input) {}

    /// Touches (or clicks) down at pos, window units.
    void PointerDown(glm::vec2 pos) { input.ApplyPointerDown(pos); }
    /// Drags the pointer (or hovers the mouse) to pos.
    void PointerMove(glm::vec2 pos) { input.ApplyPointerMove(pos); }
    /// Lifts the pointer at pos.
    void PointerUp(glm::vec2 pos) { input.ApplyPointerUp(pos); }
    /// Cancels the pointer, as the system does when it takes a touch away.
    void PointerCancel() { input.ApplyPointerCancel(); }
    /// Sets the number of fingers on the screen (the pointer calls move the first one).
    void Fingers(int count) { input.ApplyFingerCount(count); }
    /// Presses a key.
    void KeyDown(Key key) { input.ApplyKey(key, true); }
    /// Releases a key.
    void KeyUp(Key key) { input.ApplyKey(key, false); }
    /// Sets the raw left stick (x right, y up, -1..1); connects the gamepad first if needed.
    void SetStick(glm::vec2 stick);
    /// Presses a gamepad button; connects the gamepad first if needed.
    void ButtonDown(GamepadButton button);
    /// Releases a gamepad button.
    void ButtonUp(GamepadButton button) { input.ApplyGamepadButton(button, false); }
    /// Connects or disconnects the gamepad.
    void SetGamepadConnected(bool connected) { input.ApplyGamepadConnected(connected); }

private:
    Input& input;
};

} // namespace Engine
