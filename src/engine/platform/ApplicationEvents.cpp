#include "engine/platform/ApplicationEvents.h"

#include <SDL.h>

namespace Engine
{
namespace
{

int SdlWatch(void* self, SDL_Event* event)
{
    auto* events = static_cast<ApplicationEvents*>(self);
    switch (event->type)
    {
    case SDL_APP_WILLENTERBACKGROUND:
        events->SimulatePause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events->SimulatePause(false);
        break;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_MINIMIZED)
        {
            events->SimulatePause(true);
        }
        else if (event->window.event == SDL_WINDOWEVENT_RESTORED)
        {
            events->SimulatePause(false);
        }
        break;
    default:
        break;
    }
    // A watch's answer is ignored by SDL; every event stays in the queue for the game loop.
    return 1;
}

} // namespace

ApplicationEvents::~ApplicationEvents()
{
    StopListening();
}

void ApplicationEvents::ListenToSdl()
{
    // SDL_Quit drops every watch, so the watch is re-added rather than trusted to be there; removing
    // first keeps it from being added twice. A watch, unlike the single event filter, leaves other code
    // free to install its own.
    SDL_DelEventWatch(SdlWatch, this);
    SDL_AddEventWatch(SdlWatch, this);
    listening = true;
}

void ApplicationEvents::StopListening()
{
    if (!listening)
    {
        return;
    }
    SDL_DelEventWatch(SdlWatch, this);
    listening = false;
}

void ApplicationEvents::SimulatePause(bool pause)
{
    if (pause == paused)
    {
        return;
    }
    paused = pause;
    Paused.Raise(paused);
}

} // namespace Engine
