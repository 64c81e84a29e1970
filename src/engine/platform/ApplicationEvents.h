#pragma once
// The application going to the background and coming back.

#include "engine/core/Event.h"

namespace Engine
{

/// Reports pause and resume: the app entering the background or the window being minimised (paused),
/// and coming back (resumed). Each change is reported once. Not copyable: SDL holds its address while
/// listening.
class ApplicationEvents
{
public:
    ApplicationEvents() = default;
    /// Stops listening to SDL.
    ~ApplicationEvents();
    ApplicationEvents(const ApplicationEvents&) = delete;
    ApplicationEvents& operator=(const ApplicationEvents&) = delete;

    /// true when the app pauses, false when it resumes. Raised on the thread that posted the SDL event,
    /// which is the main thread during event polling on desktop, or from SimulatePause.
    Event<bool> Paused;

    /// Starts watching SDL events (SDL must be initialised). SDL_Quit ends the watch; call again after
    /// initialising SDL anew. Calling twice watches once.
    void ListenToSdl();
    /// Stops watching SDL events.
    void StopListening();
    /// True between ListenToSdl and StopListening.
    bool Listening() const { return listening; }
    /// Pauses or resumes as if the system had said so (tests, headless runs).
    void SimulatePause(bool paused);
    /// True between a pause and the following resume.
    bool IsPaused() const { return paused; }

private:
    bool listening = false;
    bool paused = false;
};

} // namespace Engine
