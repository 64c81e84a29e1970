#include "app/MainLoop.h"

#include <SDL.h>

namespace App
{

namespace
{
/// Milliseconds the loop waits for an event while minimised before it looks again.
constexpr int BACKGROUND_WAIT_MS = 100;
} // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish)
{
    while (frame())
    {
    }
    return finish();
}

bool MainLoopPacesItself()
{
    return true;
}

void IdleInBackground()
{
    SDL_WaitEventTimeout(nullptr, BACKGROUND_WAIT_MS);
}

void ExposeToPage(GameApp&)
{
    // No page around the desktop window.
}

} // namespace App
