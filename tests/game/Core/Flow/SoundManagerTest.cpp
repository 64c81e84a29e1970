/*
 * Exercises the sound manager on a device without output, using small generated clips in a
 * temporary folder. Effects draw on a pool of players that grows on demand up to a limit, while
 * the win voice and the engine have players of their own. Time on the device moves only when a
 * test calls Update, so a test decides which clips are still playing. The last test stands apart
 * and follows the sound switch from the player's profile to the master volume and back into
 * storage.
 */
#include "game/Core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/TempFolder.h"
#include "game/Core/SoundSettings.h"
#include "game/Core/SoundSource.h"
#include "game/Model/Player.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

constexpr int RATE = 8000;

class SoundManagerTest : public ::testing::Test
{
protected:
    SoundManagerTest()
    {
        Engine::InitLog();
        WriteClip("short", 0.1);
        WriteClip("long", 0.5);
        // The folder is set before any manager is created, and both clips are already in it. The
        // engine clip named in CreateManager is never written, so each test here also runs with
        // one clip file absent.
        SoundManager::SetSoundsFolder(folder.Path());
        scene.SetService<Engine::AudioSystem>(audio.get());
    }

    void WriteClip(const std::string& name, double seconds)
    {
        // Each clip is a constant mono signal: at 8000 samples a second the short one has 800
        // samples and the long one 4000.
        Engine::AudioClip::WriteWav(folder / (name + ".wav"),
                                    std::vector<std::int16_t>(static_cast<std::size_t>(seconds * RATE), 1000),
                                    RATE, 1);
    }
    SoundManager& CreateManager()
    {
        SoundManagerFields settings;
        settings.enginePitchMin = 0.8f;
        settings.enginePitchMax = 1.6f;
        settings.clickClip = "long";
        settings.hitClip = "short";
        settings.jumpClip = "long";
        settings.winClips = {"long"};
        settings.engineClip = "missing";
        return scene.CreateObject("Sound").AddComponent<SoundManager>(settings);
    }
    int PlayingCount(const SoundManager& sound) const
    {
        int playing = 0;
        for (const SoundSource* source : sound.AudioSources())
        {
            playing += source->IsPlaying() ? 1 : 0;
        }
        return playing;
    }

    // The declaration order matters on teardown: the scene goes first, then the device its players
    // use, and the folder with the clip files last.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenNull();
    Tarvik::Testing::TestServices services;
    Engine::Scene scene;
};

TEST_F(SoundManagerTest, OverlappingEffectsGrowThePoolAndAFinishedPlayerIsReused)
{
    SoundManager& sound = CreateManager();
    EXPECT_TRUE(sound.AudioSources().empty());

    sound.PlayHit();
    sound.PlayClick();
    sound.PlayJump();
    ASSERT_EQ(sound.AudioSources().size(), 3u);
    EXPECT_EQ(PlayingCount(sound), 3);
    for (const SoundSource* source : sound.AudioSources())
    {
        // Each player sits on a child object of the manager's own object, so it moves and dies
        // with it.
        EXPECT_EQ(&source->GetTransform().Parent()->GetSceneObject(), &sound.GetSceneObject());
    }

    audio->Update(0.2f); // the short hit is over, the two long clips still play
    // The hit was played first, so its player is at the front. It is the one free player after 0.2
    // s, and the next click has to land on it.
    SoundSource* first = sound.AudioSources().front();
    EXPECT_FALSE(first->IsPlaying());
    sound.PlayClick();
    EXPECT_EQ(sound.AudioSources().size(), 3u);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Clip(), sound.ClickClip());
}

TEST_F(SoundManagerTest, AFullPoolOfBusyPlayersCutsThemShortInTurnInsteadOfGrowing)
{
    SoundManager& sound = CreateManager();
    // No time passes between the clicks, so every player is still busy and each click has to add
    // another one.
    for (std::size_t i = 0; i < SoundManager::MAX_POOLED_SOURCES; ++i)
    {
        sound.PlayClick();
    }
    ASSERT_EQ(sound.AudioSources().size(), SoundManager::MAX_POOLED_SOURCES);
    // A copy, so the comparison at the end shows that the pool kept the same players in the same
    // order.
    const std::vector<SoundSource*> pool = sound.AudioSources();

    // Every busy player is taken once, in order, before any is taken again; the pool never grows.
    for (std::size_t i = 0; i < 2 * pool.size(); ++i)
    {
        sound.PlayHit();
        // In a pool of three, effect 0 takes player 0 while player 1 still holds the click. The
        // neighbour check stops before the second round, when no player has the click left.
        EXPECT_NE(pool[i % pool.size()]->Clip(), sound.ClickClip()) << "effect " << i;
        if (i + 1 < pool.size())
        {
            EXPECT_EQ(pool[i + 1]->Clip(), sound.ClickClip()) << "effect " << i;
        }
    }
    EXPECT_EQ(sound.AudioSources(), pool);
    EXPECT_EQ(PlayingCount(sound), static_cast<int>(pool.size()));
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNoPlayerIsCreated)
{
    SoundManager& sound = CreateManager();
    // A master volume of zero is what counts as sound off here; the manager has no switch of its
    // own.
    audio->SetMasterVolume(0);

    sound.PlayClick();
    sound.PlayClip(sound.ClickClip());
    sound.PlayWin();
    EXPECT_TRUE(sound.AudioSources().empty());
    EXPECT_FALSE(sound.VoiceSource().IsPlaying());

    // Unlike the effects, the engine gets its player even while muted.
    sound.PlayEngine();
    EXPECT_TRUE(sound.EngineSource().Source() != nullptr);
    sound.StopEngine();
    EXPECT_FALSE(sound.EngineSource().IsPlaying());
}

TEST_F(SoundManagerTest, WinVoicePlaysOnTheVoicePlayer)
{
    SoundManager& sound = CreateManager();
    sound.PlayWin();
    EXPECT_TRUE(sound.VoiceSource().IsPlaying());
    EXPECT_TRUE(sound.AudioSources().empty());
}

TEST_F(SoundManagerTest, RelativeVelocityIsClampedIntoThePitchRange)
{
    SoundManager& sound = CreateManager();
    struct Case
    {
        float velocity, pitch;
    };
    // The pitch runs linearly from 0.8 to 1.6, so 0.5 gives 0.8 + 0.5 * 0.8 = 1.2. A velocity of
    // 1.7 counts as 1 and -0.2 as 0.
    for (const Case c : {Case{1.7f, 1.6f}, Case{-0.2f, 0.8f}, Case{0.5f, 1.2f}})
    {
        sound.SetRelativeVelocity(c.velocity);
        EXPECT_FLOAT_EQ(sound.EngineSource().Pitch(), c.pitch) << c.velocity;
    }
}

TEST_F(SoundManagerTest, MissingClipsPlaySilenceAndWithoutAudioNothingIsCreated)
{
    // This scene has no AudioSystem service, so even a click whose clip file exists must not
    // create a player.
    Engine::Scene silent;
    SoundManagerFields settings;
    settings.clickClip = "long";
    auto& sound = silent.CreateObject("Sound").AddComponent<SoundManager>(settings);
    sound.PlayClick();
    EXPECT_TRUE(sound.AudioSources().empty());
    // The result is dereferenced, so a sound without a file has to come back as an empty clip and
    // not as null.
    EXPECT_EQ(sound.ChangeCarClip()->Length(), 0.0);
}

TEST(SoundSettings, SwitchSetsMasterVolumeAndSavesTheProfile)
{
    Tarvik::Testing::TestServices services;
    auto audio = Engine::AudioSystem::OpenNull();
    Model::Player player;
    player.MuteSound = true;

    SoundSettings settings(player, audio.get());
    // The constructor alone has to apply the saved mute, before either switch is used.
    EXPECT_EQ(audio->MasterVolume(), 0.0f);
    settings.On();
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    // Loading the stored profile, instead of looking at player, shows that the change was written
    // out.
    EXPECT_FALSE(Model::Player::LoadStored()->MuteSound);
    settings.Off();
    EXPECT_EQ(audio->MasterVolume(), 0.0f);
    EXPECT_TRUE(Model::Player::LoadStored()->MuteSound);
}

} // namespace
} // namespace Tarvik::Core
