/*
 * Turns simulated calls and SDL events into one paused state and checks that listeners hear only
 * its changes. The fixture's handler appends each report to a list, so a repeated report shows up
 * as an extra entry. SDL runs event watches inside SDL_PushEvent, so results can be checked
 * without pumping the queue.
 */
#include "engine/platform/ApplicationEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

class AppEvents : public ::testing::Test
{
protected:
    AppEvents()
    {
        events.Paused.Add([this](bool paused) { seen.push_back(paused); });
    }

    Engine::ApplicationEvents events;
    std::vector<bool> seen;
};

void Push(Uint32 type, Uint8 windowEvent = 0)
{
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

} // namespace

TEST_F(AppEvents, SimulatedPauseIsReportedOncePerChange)
{
    events.SimulatePause(true);
    events.SimulatePause(true);
    EXPECT_TRUE(events.IsPaused());
    events.SimulatePause(false);
    events.SimulatePause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(AppEvents, FollowsSdlBackgroundAndMinimiseEvents)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    events.ListenToSdl();
    // Listening twice must still be undone by the single StopListening below.
    events.ListenToSdl();
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    // Six events make four changes: minimising while already in the background adds nothing, nor
    // does the second restore. Returning to the foreground resumes even though no restore came
    // first.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));

    events.StopListening();
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(seen.size(), 4u);
    SDL_Quit();
}

TEST(AppEventsLifetime, OutlivingSdlOrDyingFirstIsSafe)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        Engine::ApplicationEvents shortLived;
        shortLived.ListenToSdl();
    }
    Push(SDL_APP_WILLENTERBACKGROUND);

    Engine::ApplicationEvents events;
    events.ListenToSdl();
    // SDL_Quit drops its event watches, so the later ListenToSdl must register again, although
    // this object was already listening.
    SDL_Quit();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    bool paused = false;
    events.Paused.Add([&](bool p) { paused = p; });
    events.ListenToSdl();
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(paused);
    SDL_Quit();
}
