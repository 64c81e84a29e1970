#pragma once
// Turns SDL events into Input state. Engine-only: the game sees Input, never SDL.

#include "engine/input/Input.h"

#include <SDL.h>

#include <optional>
#include <set>

namespace Engine
{

/// Feeds SDL mouse, touch, keyboard and game-controller events to an Input. One pointer: a finger wins
/// over the mouse, and SDL's mouse events synthesised from touches are skipped. Keys follow scancodes
/// (position, not layout). The first game controller connected is the gamepad; hot-plug is followed.
/// The Input must outlive the feed. Call Handle for each polled event, in the frame's event phase.
class SdlInputFeed
{
public:
    /// Feeds input; windowSize (window units) scales finger positions, which SDL gives as 0..1.
    SdlInputFeed(Input& input, glm::vec2 windowSize);
    /// Closes the gamepad if SDL is still running.
    ~SdlInputFeed();
    SdlInputFeed(const SdlInputFeed&) = delete;
    SdlInputFeed& operator=(const SdlInputFeed&) = delete;

    /// Applies one SDL event; events of other kinds are ignored.
    void Handle(const SDL_Event& event);
    /// The window size in window units (also followed through window resize events).
    void SetWindowSize(glm::vec2 size) { windowSize = size; }
    /// The open game controller, or nullptr.
    SDL_GameController* Controller() const { return controller; }

    /// Our key for an SDL scancode, or nothing for keys the game does not use.
    static std::optional<Key> KeyFromScancode(SDL_Scancode scancode);
    /// Our button for an SDL controller button, or nothing for buttons the game does not use.
    static std::optional<GamepadButton> ButtonFromSdl(SDL_GameControllerButton button);

private:
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void OpenAnyController();
    void CloseController();

    Input& input;
    glm::vec2 windowSize;
    std::optional<SDL_FingerID> finger; ///< the finger that is the pointer
    std::set<SDL_FingerID> fingersDown; ///< every finger on the screen
    bool mouseHoldsPointer = false;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
    glm::vec2 rawStick{0, 0}; ///< SDL axes: y down
};

} // namespace Engine
