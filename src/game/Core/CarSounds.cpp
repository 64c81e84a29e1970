#include "game/Core/CarSounds.h"

#include "game/Core/Cars/Car.h"
#include "game/Core/MatchEvents.h"
#include "game/Core/SoundManager.h"

namespace Tarvik::Core
{

namespace
{
/// Plays through the scene's sound manager, if the scene has one (a test scene may not).
template <typename Play> void WithSound(Play play)
{
    if (SoundManager* sound = SoundManager::Instance())
    {
        play(*sound);
    }
}
} // namespace

CarSounds::CarSounds(MatchEvents& events)
    : started(events.MatchStarted, [] { WithSound([](SoundManager& sound) { sound.PlayEngine(); }); }),
      finished(events.MatchFinished,
               [](std::int32_t) { WithSound([](SoundManager& sound) { sound.StopEngine(); }); }),
      coins(events.PickedUpCoins,
            [](Cars::Car& car, const Bonuses::PickUpInfo&)
            {
                // Only the player hears coins; the bots collect theirs silently.
                if (car.IsPlayerCar())
                {
                    WithSound([](SoundManager& sound) { sound.PlayCoinPickup(); });
                }
            }),
      booster(events.BoosterGranted,
              [](Cars::Car& car, PickUpType)
              {
                  if (car.IsPlayerCar())
                  {
                      WithSound([](SoundManager& sound) { sound.GetBooster(); });
                  }
              })
{
}

} // namespace Tarvik::Core
