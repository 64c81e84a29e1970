// The match's sounds answer what the match publishes: the engine while the player's match runs, the coins
// and the boosters of the player's car only.

#include "game/Core/Cars/CarsFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/TempFolder.h"
#include "game/Core/CarSounds.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSource.h"

#include <functional>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Raises match events by hand on a bus that a CarSounds object listens to, then reads from the
// sound manager what is playing. Audio goes to a null output, so the tests look at the state of
// the sources instead of hearing anything. Effects are counted as a difference around each event,
// while the engine is checked through its own source. SetUp needs the clip file, the sounds folder
// and the audio service in place before it creates the manager.
class CarSoundsTest : public CarsTest
{
protected:
    void SetUp() override
    {
        Load();
        // 8000 samples at 8000 per second on one channel make one second of sound, long enough
        // that an effect is still playing when it is counted.
        Engine::AudioClip::WriteWav(clips / "long.wav", std::vector<std::int16_t>(8000, 1000), 8000, 1);
        SoundManager::SetSoundsFolder(clips.Path());
        scene.SetService<Engine::AudioSystem>(audio.get());
        SoundManagerFields settings;
        settings.engineClip = "long";
        settings.coinPickupClip = "long";
        settings.getBoosterClip = "long";
        sound = &scene.CreateObject("Sound").AddComponent<SoundManager>(settings);
    }
    // Members of this class are destroyed before those of the base fixture. Clearing the scene
    // here lets the sound objects go while the audio system and the events still exist.
    void TearDown() override { scene.DestroyAllObjects(); }

    /// Effects playing now (the engine loop has a player of its own).
    int EffectsPlaying() const
    {
        int playing = 0;
        for (const SoundSource* source : sound->AudioSources())
        {
            playing += source->IsPlaying() ? 1 : 0;
        }
        return playing;
    }

    Engine::Testing::TempFolder clips;
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenNull();
    SoundManager* sound = nullptr;
    MatchEvents events;
};

struct SoundCase
{
    const char* name;
    bool playerCar;
    std::function<void(MatchEvents&, Car&)> raise;
    int effects; ///< effects heard
};

TEST_F(CarSoundsTest, OnlyThePlayersCoinsAndBoostersAreHeard)
{
    const Bonuses::PickUpInfo coins{"PickUp_Coins", PickUpType::Coins, Bonuses::BoosterType::Limited, 5, {}};
    const SoundCase cases[] = {
        {"player's coins", true, [&](MatchEvents& e, Car& car) { e.PickedUpCoins.Raise(car, coins); }, 1},
        {"bot's coins", false, [&](MatchEvents& e, Car& car) { e.PickedUpCoins.Raise(car, coins); }, 0},
        {"player's gloves", true,
         [](MatchEvents& e, Car& car) { e.BoosterGranted.Raise(car, PickUpType::Gloves); }, 1},
        {"bot's rockets", false,
         [](MatchEvents& e, Car& car) { e.BoosterGranted.Raise(car, PickUpType::Rockets); }, 0},
        {"player's booster ended", true,
         [](MatchEvents& e, Car& car) { e.BoosterEnded.Raise(car, PickUpType::Gloves); }, 0},
    };
    // The listener has to exist before the first event is raised, as an event raised earlier would
    // reach nobody.
    CarSounds sounds(events);
    for (const SoundCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car& car = MakeCar("FloatingCar", {0, 5, 0}, c.playerCar);
        // Effects of earlier cases may still be playing, since no frame runs between the cases.
        // Only the growth in the count belongs to this event.
        const int before = EffectsPlaying();
        c.raise(events, car);
        EXPECT_EQ(EffectsPlaying() - before, c.effects);
    }
}

TEST_F(CarSoundsTest, TheEngineRunsFromTheMatchsStartToItsEnd)
{
    CarSounds sounds(events);
    // Creating the listener must not start the engine by itself; the start event does.
    EXPECT_FALSE(sound->EngineSource().IsPlaying());
    events.MatchStarted.Raise();
    EXPECT_TRUE(sound->EngineSource().IsPlaying());
    events.MatchFinished.Raise(3);
    EXPECT_FALSE(sound->EngineSource().IsPlaying());
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
