#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace Engine
{
namespace
{

// Motor strengths, 0..65535: the low-frequency motor gives weight, the high-frequency one sharpness.
constexpr Uint16 LIGHT_LOW = 0x2000;
constexpr Uint16 LIGHT_HIGH = 0x6000;
constexpr Uint16 HEAVY_LOW = 0xC000;
constexpr Uint16 HEAVY_HIGH = 0xFFFF;

void Rumble(Uint16 low, Uint16 high, int milliseconds)
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    {
        return;
    }
    // The controller the input feed opened is found again here, so haptics needs no link to input.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
        {
            // A controller without motors refuses; there is nothing else to do then.
            SDL_GameControllerRumble(pad, low, high, static_cast<Uint32>(milliseconds));
            return;
        }
    }
}

} // namespace

void Haptics::LightPulse()
{
    if (!enabled)
    {
        return;
    }
    ++lightCount;
    Rumble(LIGHT_LOW, LIGHT_HIGH, LIGHT_PULSE_MS);
}

void Haptics::HeavyPulse()
{
    if (!enabled)
    {
        return;
    }
    ++heavyCount;
    Rumble(HEAVY_LOW, HEAVY_HIGH, HEAVY_PULSE_MS);
}

} // namespace Engine
