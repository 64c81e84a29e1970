/*
 * Folds pointer, key and gamepad events into per-frame state that callers query. BeginFrame has to
 * run before a frame's Apply calls, because it drops the transitions the queries report. The Apply
 * calls then update the touch and the button sets, where Buttons::Set records a transition only on
 * a real change. Pointer calls keep the touch and mouse button 0 in step, while claims filter the
 * ordinary queries and leave the raw ones alone.
 */
#include "engine/input/Input.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

std::size_t MouseIndex(int button)
{
    if (button < 0 || button >= Input::MOUSE_BUTTON_COUNT)
    {
        throw std::out_of_range("[Input] mouse button " + std::to_string(button) + " is not 0..2");
    }
    return static_cast<std::size_t>(button);
}

std::size_t KeyIndex(Key key)
{
    // A negative enum value wraps to a huge unsigned number, so the one comparison rejects both
    // ends.
    const auto i = static_cast<std::size_t>(key);
    if (i >= KEY_COUNT)
    {
        throw std::out_of_range("[Input] key " + std::to_string(i) + " is not a key");
    }
    return i;
}

std::size_t PadIndex(GamepadButton button)
{
    const auto i = static_cast<std::size_t>(button);
    if (i >= GAMEPAD_BUTTON_COUNT)
    {
        throw std::out_of_range("[Input] gamepad button " + std::to_string(i) + " is not a button");
    }
    return i;
}

bool Active(const std::optional<Touch>& t)
{
    return t && t->Phase != TouchPhase::Ended && t->Phase != TouchPhase::Canceled;
}

} // namespace

template <std::size_t N> void Input::Buttons<N>::Set(std::size_t i, bool press)
{
    // A repeated state leaves no transition. A press and release within one frame leave held false
    // but both down and up true, so a quick tap is still seen.
    if (press == held[i])
    {
        return;
    }
    held[i] = press;
    (press ? down : up)[i] = true;
}

void Input::BeginFrame()
{
    if (pointer)
    {
        if (Active(pointer))
        {
            pointer->Phase = TouchPhase::Stationary;
            pointer->DeltaPosition = {0, 0};
        }
        else
        {
            pointer.reset();
        }
    }
    // A claimed press lasts until its pointer is gone, the frame of its lifting included.
    pointerClaimed = pointerClaimed && pointer.has_value();
    keysClaimed = false;
    // The peak restarts from the fingers still on the screen, not from zero.
    mostFingers = fingers;
    mouse.Roll();
    keys.Roll();
    pad.Roll();
}

int Input::TouchCount() const
{
    return pointer && !pointerClaimed ? 1 : 0;
}

void Input::ClaimPointer()
{
    pointerClaimed = pointer.has_value();
}

void Input::ApplyFingerCount(int count)
{
    fingers = std::clamp(count, 0, MAX_FINGERS);
    // Going from 2 fingers to 0 within a frame leaves fingers at 0 and mostFingers at 2.
    mostFingers = std::max(mostFingers, fingers);
}

const Touch& Input::GetTouch(int index) const
{
    if (index != 0 || TouchCount() == 0)
    {
        throw std::out_of_range("[Input] touch " + std::to_string(index) + " does not exist (" +
                                std::to_string(TouchCount()) + " touches)");
    }
    return *pointer;
}

bool Input::GetMouseButton(int button) const
{
    const std::size_t i = MouseIndex(button);
    return mouse.held[i] && !(i == 0 && pointerClaimed);
}
bool Input::GetMouseButtonDown(int button) const
{
    const std::size_t i = MouseIndex(button);
    return mouse.down[i] && !(i == 0 && pointerClaimed);
}
bool Input::GetMouseButtonUp(int button) const
{
    const std::size_t i = MouseIndex(button);
    return mouse.up[i] && !(i == 0 && pointerClaimed);
}

bool Input::GetKey(Key key) const
{
    return !keysClaimed && keys.held[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) const
{
    return !keysClaimed && keys.down[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) const
{
    return !keysClaimed && keys.up[KeyIndex(key)];
}
bool Input::GetRawKey(Key key) const
{
    return keys.held[KeyIndex(key)];
}
bool Input::GetRawKeyDown(Key key) const
{
    return keys.down[KeyIndex(key)];
}

bool Input::GetGamepadButton(GamepadButton button) const
{
    return pad.held[PadIndex(button)];
}
bool Input::GetGamepadButtonDown(GamepadButton button) const
{
    return pad.down[PadIndex(button)];
}
bool Input::GetGamepadButtonUp(GamepadButton button) const
{
    return pad.up[PadIndex(button)];
}

glm::vec2 Input::GamepadStick() const
{
    const float length = glm::length(rawStick);
    // With a dead zone of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. Returning here
    // also keeps a zero length out of the division below.
    if (length <= stickDeadZone)
    {
        return {0, 0};
    }
    // Rescaling past the dead zone keeps the response continuous from zero to full deflection.
    const float scaled = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
    return rawStick * (scaled / length);
}

void Input::SetStickDeadZone(float deadZone)
{
    // The negated range makes NaN fail too; 1 is excluded because GamepadStick divides by 1 -
    // stickDeadZone.
    if (!(deadZone >= 0.0f && deadZone < 1.0f))
    {
        throw std::out_of_range("[Input] stick dead zone must be in 0..1 (1 excluded)");
    }
    stickDeadZone = deadZone;
}

void Input::ApplyPointerDown(glm::vec2 pos)
{
    mousePosition = pos;
    // A touch that ended earlier this frame is not active, so a new press replaces it at once.
    if (Active(pointer))
    {
        return;
    }
    pointer = Touch{TouchPhase::Began, pos, {0, 0}};
    mouse.Set(0, true);
}

void Input::ApplyPointerMove(glm::vec2 pos)
{
    mousePosition = pos;
    if (!Active(pointer) || pos == pointer->Position)
    {
        return;
    }
    // Deltas add up over the frame's moves: x going from 10 to 14 to 19 gives 9.
    pointer->DeltaPosition += pos - pointer->Position;
    pointer->Position = pos;
    // Began is kept for its whole frame, so a press that moves at once shows the motion only in
    // DeltaPosition.
    if (pointer->Phase == TouchPhase::Stationary)
    {
        pointer->Phase = TouchPhase::Moved;
    }
}

void Input::ApplyPointerUp(glm::vec2 pos)
{
    if (!Active(pointer))
    {
        return;
    }
    // The move has to come before the phase change, because ApplyPointerMove leaves an ended touch
    // alone and the last stretch of travel would be lost.
    ApplyPointerMove(pos);
    pointer->Phase = TouchPhase::Ended;
    mouse.Set(0, false);
}

void Input::ApplyPointerCancel()
{
    if (!Active(pointer))
    {
        return;
    }
    pointer->Phase = TouchPhase::Canceled;
    mouse.Set(0, false);
}

void Input::ApplyMouseButton(int button, bool down)
{
    const std::size_t i = MouseIndex(button);
    if (i == 0)
    {
        down ? ApplyPointerDown(mousePosition) : ApplyPointerUp(mousePosition);
        return;
    }
    mouse.Set(i, down);
}

void Input::ApplyKey(Key key, bool down)
{
    keys.Set(KeyIndex(key), down);
}

void Input::ApplyGamepadConnected(bool connected)
{
    if (connected == gamepadConnected)
    {
        return;
    }
    gamepadConnected = connected;
    if (!connected)
    {
        // Set marks up only for buttons that were held, so the disconnect looks like ordinary
        // releases.
        for (std::size_t i = 0; i < GAMEPAD_BUTTON_COUNT; ++i)
        {
            pad.Set(i, false);
        }
        rawStick = {0, 0};
    }
}

void Input::ApplyGamepadStick(glm::vec2 stick)
{
    // Each axis is clamped on its own, so a corner can reach length 1.41; GamepadStick brings that
    // down to 1.
    rawStick = glm::clamp(stick, glm::vec2(-1), glm::vec2(1));
}

void Input::ApplyGamepadButton(GamepadButton button, bool down)
{
    pad.Set(PadIndex(button), down);
}

} // namespace Engine
