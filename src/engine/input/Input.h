#pragma once
// What the player does with pointer, keyboard and gamepad, as seen in the current frame.

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <optional>

namespace Engine
{

/// Input state for one frame. Events applied during frame N show as Down/Up/Began/Ended during frame N
/// only; BeginFrame at the start of each frame rolls those over (Began becomes Stationary, Ended goes,
/// Down becomes held). Feeds (SdlInputFeed, ScriptedInput) call the Apply methods. Main thread only.
///
/// One pointer serves mouse and touch: a touch, or the left mouse button held, is touch 0, and the pointer
/// also drives mouse button 0 and the mouse position.
///
/// An overlay drawn over the game (the debug panel) reads the input first, through the Raw queries, and
/// claims what it takes: a claimed press is hidden from the ordinary pointer queries until it ends, and
/// claimed keys are hidden from the key queries for the rest of the frame.
class Input
{
public:
    /// Mouse buttons tracked: 0 left (the pointer), 1 right, 2 middle.
    static constexpr int MOUSE_BUTTON_COUNT = 3;
    /// Default stick dead zone, a fraction of full deflection.
    static constexpr float DEFAULT_STICK_DEAD_ZONE = 0.2f;
    /// Fingers counted on the screen at most.
    static constexpr int MAX_FINGERS = 10;

    /// Starts a frame: clears this frame's transitions and deltas. Call before the frame's events.
    void BeginFrame();

    /// 1 while the pointer is down or lifted this frame (and not claimed by an overlay), else 0.
    int TouchCount() const;
    /// The touch at index (only 0 exists). Throws std::out_of_range for any other index.
    const Touch& GetTouch(int index) const;

    /// Mouse position, window units, y down from the top-left corner.
    glm::vec2 MousePosition() const { return mousePosition; }
    /// True while the button is held. Throws std::out_of_range outside 0..MOUSE_BUTTON_COUNT-1.
    bool GetMouseButton(int button) const;
    /// True when the button went down this frame.
    bool GetMouseButtonDown(int button) const;
    /// True when the button went up this frame.
    bool GetMouseButtonUp(int button) const;

    /// True while the key is held. Throws std::out_of_range for Key::Count or beyond.
    bool GetKey(Key key) const;
    /// True when the key went down this frame (repeats do not count).
    bool GetKeyDown(Key key) const;
    /// True when the key went up this frame.
    bool GetKeyUp(Key key) const;

    /// The pointer as the feeds report it, claimed or not; null while it is up.
    const Touch* RawTouch() const { return pointer ? &*pointer : nullptr; }
    /// True when the pointer went down this frame, claimed or not.
    bool RawPointerWentDown() const { return mouse.down[0]; }
    /// True while the key is held, claimed or not.
    bool GetRawKey(Key key) const;
    /// True when the key went down this frame, claimed or not.
    bool GetRawKeyDown(Key key) const;
    /// Fingers on the screen now (0 with a mouse).
    int FingerCount() const { return fingers; }
    /// The most fingers that were on the screen at once during this frame.
    int MostFingersThisFrame() const { return mostFingers; }

    /// An overlay takes the current press: until it ends, TouchCount is 0 and mouse button 0 reads up.
    /// Nothing happens while the pointer is up.
    void ClaimPointer();
    /// True while a claimed press lasts.
    bool PointerClaimed() const { return pointerClaimed; }
    /// An overlay takes the keyboard for the rest of this frame: every key reads up.
    void ClaimKeys() { keysClaimed = true; }
    /// True when the keys of this frame were claimed.
    bool KeysClaimed() const { return keysClaimed; }

    /// True while a gamepad is connected.
    bool GamepadConnected() const { return gamepadConnected; }
    /// Left stick after the dead zone: x right, y up, each -1..1, length at most 1.
    glm::vec2 GamepadStick() const;
    /// True while the button is held. Throws std::out_of_range for GamepadButton::Count or beyond.
    bool GetGamepadButton(GamepadButton button) const;
    /// True when the button went down this frame.
    bool GetGamepadButtonDown(GamepadButton button) const;
    /// True when the button went up this frame.
    bool GetGamepadButtonUp(GamepadButton button) const;
    /// Stick deflection below which the stick reads zero, a fraction of full deflection (0..1).
    float StickDeadZone() const { return stickDeadZone; }
    /// Sets the dead zone. Throws std::out_of_range outside 0 (inclusive) .. 1 (exclusive).
    void SetStickDeadZone(float deadZone);

    /// The pointer went down at pos (window units). Ignored while it is already down.
    void ApplyPointerDown(glm::vec2 pos);
    /// The pointer moved to pos; while it is up this is the mouse hovering (moves only the mouse).
    void ApplyPointerMove(glm::vec2 pos);
    /// The pointer was lifted at pos. Ignored while it is up.
    void ApplyPointerUp(glm::vec2 pos);
    /// The system took the pointer away (no swipe or click should follow). Ignored while it is up.
    void ApplyPointerCancel();
    /// A mouse button changed; button 0 is the pointer, at the mouse position.
    void ApplyMouseButton(int button, bool down);
    /// A key changed; a press of a held key (auto-repeat) is ignored.
    void ApplyKey(Key key, bool down);
    /// The number of fingers on the screen changed (0..MAX_FINGERS, clamped); the pointer follows the
    /// first finger through the pointer calls.
    void ApplyFingerCount(int count);
    /// A gamepad was connected or disconnected; disconnecting releases its buttons and centres the stick.
    void ApplyGamepadConnected(bool connected);
    /// Raw left stick: x right, y up, each -1..1 (clamped).
    void ApplyGamepadStick(glm::vec2 stick);
    /// A gamepad button changed.
    void ApplyGamepadButton(GamepadButton button, bool down);

private:
    template <std::size_t N> struct Buttons
    {
        std::bitset<N> held, down, up;
        void Set(std::size_t i, bool press);
        void Roll() { down.reset(), up.reset(); }
    };

    std::optional<Touch> pointer;
    glm::vec2 mousePosition{0, 0};
    Buttons<MOUSE_BUTTON_COUNT> mouse;
    Buttons<KEY_COUNT> keys;
    Buttons<GAMEPAD_BUTTON_COUNT> pad;
    bool gamepadConnected = false;
    bool pointerClaimed = false;
    bool keysClaimed = false;
    int fingers = 0;
    int mostFingers = 0;
    glm::vec2 rawStick{0, 0};
    float stickDeadZone = DEFAULT_STICK_DEAD_ZONE;
};

} // namespace Engine
