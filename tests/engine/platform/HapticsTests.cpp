/*
 * Counts light and heavy pulses and checks the rumble that they send through SDL. A virtual
 * controller stands in for hardware: its callback writes the strengths into a list shared with the
 * test.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(Haptics, CountsPulsesWithoutSdl)
{
    // The counts must work with the controller subsystem down, so a test that leaves SDL running
    // would spoil this one.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    Engine::Haptics haptics;
    haptics.LightPulse();
    haptics.LightPulse();
    haptics.HeavyPulse();
    EXPECT_EQ(haptics.LightCount(), 2);
    EXPECT_EQ(haptics.HeavyCount(), 1);

    haptics.SetEnabled(false);
    haptics.LightPulse();
    haptics.HeavyPulse();
    EXPECT_EQ(haptics.LightCount(), 2);
    EXPECT_EQ(haptics.HeavyCount(), 1);
}

namespace
{

// Lives at file scope because the C callback captures nothing and ignores its user data.
std::vector<std::pair<Uint16, Uint16>> rumbles;

int RecordRumble(void*, Uint16 low, Uint16 high)
{
    rumbles.emplace_back(low, high);
    return 0;
}

} // namespace

TEST(Haptics, RumblesTheOpenControllerHarderForHeavyPulses)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    Engine::Haptics haptics;
    haptics.LightPulse();
    EXPECT_TRUE(rumbles.empty()) << "no controller is open yet";

    SDL_GameController* pad = SDL_GameControllerOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Drops anything recorded while opening, so entry 0 is the light pulse and entry 1 the heavy
    // one.
    rumbles.clear();
    haptics.LightPulse();
    haptics.HeavyPulse();
    ASSERT_EQ(rumbles.size(), 2u);
    EXPECT_LT(rumbles[0].first, rumbles[1].first);
    EXPECT_LT(rumbles[0].second, rumbles[1].second);

    haptics.SetEnabled(false);
    rumbles.clear();
    haptics.HeavyPulse();
    EXPECT_TRUE(rumbles.empty());

    SDL_GameControllerClose(pad);
    SDL_Quit();
}
