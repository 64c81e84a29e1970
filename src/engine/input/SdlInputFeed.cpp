/*
 * Translates SDL events into Apply calls on an Input, with Handle sorting each event to the mouse,
 * finger, key or controller path. The mouse and finger paths share finger and mouseHoldsPointer to
 * decide which device owns the single pointer, and a finger takes precedence. The controller path
 * keeps at most one device open, matches later events against its instance id and looks for
 * another device when it is removed.
 */
#include "engine/input/SdlInputFeed.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{
namespace
{

float AxisValue(Sint16 value)
{
    // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
    // needs the clamp.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

// No controller is opened here; that waits for a device-added event to reach Handle.
SdlInputFeed::SdlInputFeed(Input& input, glm::vec2 windowSize) : input(input), windowSize(windowSize) {}

SdlInputFeed::~SdlInputFeed()
{
    CloseController();
}

std::optional<Key> SdlInputFeed::KeyFromScancode(SDL_Scancode s)
{
    // Letters are contiguous and in the same order in both enums, so an offset converts them: D is
    // 3 past A on either side. Reordering Key would break this.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    {
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, whereas Key puts Digit0 before Digit1. The range therefore covers 1 to
    // 9 only, and 0 is handled in the switch.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
    }
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    {
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    }
    switch (s)
    {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    // Both physical keys feed one Key, so Input keeps a single held state for the pair.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
        return Key::Plus;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
        return Key::Minus;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadButton> SdlInputFeed::ButtonFromSdl(SDL_GameControllerButton b)
{
    switch (b)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    default:
        return std::nullopt;
    }
}

void SdlInputFeed::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat events are dropped here, before any lookup.
        if (event.key.repeat == 0)
        {
            if (const auto key = KeyFromScancode(event.key.keysym.scancode))
            {
                input.ApplyKey(*key, event.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_WINDOWEVENT:
        // SDL sends this event for resizes by the user and by the program alike. Finger positions
        // depend on the size being current.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            windowSize = {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleController(event);
        break;
    default:
        break;
    }
}

void SdlInputFeed::HandleMouse(const SDL_Event& event)
{
    // SDL mirrors touches as mouse events; the finger events already carry them.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    // While a finger is the pointer, real mouse events are dropped as well, so the two devices
    // cannot pull the position back and forth.
    if (which == SDL_TOUCH_MOUSEID || finger)
    {
        return;
    }
    if (event.type == SDL_MOUSEMOTION)
    {
        input.ApplyPointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const glm::vec2 pos{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    switch (event.button.button)
    {
    case SDL_BUTTON_LEFT:
        // Remembered so that HandleFinger knows it has to end a mouse press before starting its
        // own.
        mouseHoldsPointer = down;
        down ? input.ApplyPointerDown(pos) : input.ApplyPointerUp(pos);
        break;
    case SDL_BUTTON_RIGHT:
        input.ApplyMouseButton(1, down);
        break;
    case SDL_BUTTON_MIDDLE:
        input.ApplyMouseButton(2, down);
        break;
    default:
        break;
    }
}

void SdlInputFeed::HandleFinger(const SDL_Event& event)
{
    // A finger at x 0.25 in a window 800 units wide lands at 200, the same units the mouse
    // reports.
    const glm::vec2 pos{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
    const SDL_FingerID id = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN)
    {
        // Counting comes before the returns below, so fingers that are not the pointer are
        // included. The set keeps an id that is reported twice from counting twice.
        fingersDown.insert(id);
        input.ApplyFingerCount(static_cast<int>(fingersDown.size()));
    }
    else if (event.type == SDL_FINGERUP)
    {
        fingersDown.erase(id);
        input.ApplyFingerCount(static_cast<int>(fingersDown.size()));
    }
    if (event.type == SDL_FINGERDOWN)
    {
        // Further fingers affect the count only; the first one stays the pointer.
        if (finger)
        {
            return;
        }
        // Input ignores a press while the pointer is down, so the mouse press has to end first.
        // Cancelling ends it with the Canceled phase instead of Ended, so it does not pass for a
        // lift.
        if (mouseHoldsPointer)
        {
            // The finger takes the pointer over from a held mouse button.
            input.ApplyPointerCancel();
            mouseHoldsPointer = false;
        }
        finger = id;
        input.ApplyPointerDown(pos);
        return;
    }
    // Once the pointer finger lifts, fingers still on the screen do not take its place; the next
    // finger to go down does.
    if (!finger || *finger != id)
    {
        return;
    }
    if (event.type == SDL_FINGERMOTION)
    {
        input.ApplyPointerMove(pos);
    }
    else
    {
        input.ApplyPointerUp(pos);
        finger.reset();
    }
}

void SdlInputFeed::HandleController(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller)
        {
            // For an added device SDL's which is a device index, as SDL_GameControllerOpen
            // expects. In the removed, axis and button events it is an instance id, which is
            // compared with controllerId.
            OpenController(event.cdevice.which);
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller && event.cdevice.which == controllerId)
        {
            // Closing first releases held buttons and centres the stick, so nothing carries over
            // to the replacement controller.
            CloseController();
            OpenAnyController();
        }
        return;
    default:
        break;
    }
    // SDL's axis and button events hold which in the same position, so this one check serves both.
    if (!controller || event.cbutton.which != controllerId)
    {
        return;
    }
    if (event.type == SDL_CONTROLLERAXISMOTION)
    {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        {
            rawStick.x = AxisValue(event.caxis.value);
        }
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        {
            rawStick.y = AxisValue(event.caxis.value);
        }
        // An event carries one axis, so rawStick supplies the other from earlier events. The sign
        // of y flips because SDL counts down as positive and Input counts up: a raw y of -1 is
        // passed on as 1.
        input.ApplyGamepadStick({rawStick.x, -rawStick.y});
        return;
    }
    if (const auto button = ButtonFromSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
    {
        input.ApplyGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
    }
}

void SdlInputFeed::OpenController(int deviceIndex)
{
    controller = SDL_GameControllerOpen(deviceIndex);
    // On failure controller stays null, so OpenAnyController goes on to the next device and a
    // later added event can try again.
    if (!controller)
    {
        spdlog::warn("[Input] cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as devices come and go, while the instance id stays with this device
    // for as long as it is connected.
    controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    rawStick = {0, 0};
    input.ApplyGamepadConnected(true);
    const char* name = SDL_GameControllerName(controller);
    spdlog::info("[Input] gamepad connected: {}", name ? name : "unnamed");
}

void SdlInputFeed::OpenAnyController()
{
    // The test on controller ends the search at the first device that opens.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
    {
        if (SDL_IsGameController(i))
        {
            OpenController(i);
        }
    }
}

void SdlInputFeed::CloseController()
{
    // Lets the destructor call this whether or not a controller is open.
    if (!controller)
    {
        return;
    }
    // After SDL_Quit the controller is already gone and must not be touched.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    {
        SDL_GameControllerClose(controller);
    }
    controller = nullptr;
    controllerId = -1;
    rawStick = {0, 0};
    // This also runs from the destructor, which is why the Input has to outlive the feed.
    input.ApplyGamepadConnected(false);
}

} // namespace Engine
