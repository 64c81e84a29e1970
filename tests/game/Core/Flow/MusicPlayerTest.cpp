// The shipped music and sound templates played for real on a loopback device: loops fade from screen to
// screen, duck under the voices, hold in the background, and fall silent with the sound switch.

#include "game/Core/MusicPlayer.h"
#include "engine/audio/AudioSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/TempFolder.h"
#include "game/Core/FlowComponentTypes.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSettings.h"
#include "game/Model/Player.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestServices.h"

#include "game/AdsSystems/Advertisement.h"
#include "game/Support/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

namespace Tarvik::Core
{
namespace
{

constexpr int RATE = 44100;
constexpr float DT = 1.0f / 60.0f;
// OpenAL ramps a gain change over its next mix; what follows is measured after this many frames.
constexpr int SETTLE_FRAMES = 1024;

/// The shipped sound object (sound manager and music player) in a scene with its own loopback device.
class Speakers
{
public:
    /// With services of its own, or on a settings store that outlives it (a restart keeps the profile).
    explicit Speakers(std::filesystem::path musicFolder = Testing::ShippedDataFolder() / "music",
                      Engine::SettingsStore* store = nullptr)
    {
        if (store != nullptr)
        {
            services.emplace(*store);
        }
        else
        {
            services.emplace();
        }
        Engine::InitLog();
        RegisterFlowComponentTypes();
        // Both folders are set on the classes, not on an object, so they last beyond one test.
        // Setting them for each Speakers keeps one test's folder from reaching the next.
        SoundManager::SetSoundsFolder(Testing::ShippedDataFolder() / "sounds");
        MusicPlayer::SetMusicFolder(std::move(musicFolder));
        Testing::LoadShippedTemplates({"Sound"})->Install(scene.GetTemplates());
        // The audio service is in place before the sound object, which plays through it, is
        // created.
        scene.SetService<Engine::AudioSystem>(audio.get());
        Engine::SceneObject& object = scene.Instantiate("SoundManager");
        sound = object.GetComponent<SoundManager>();
        music = object.GetComponent<MusicPlayer>();
    }
    // Destroys the objects while the scene, the services and the audio device all still exist.
    ~Speakers() { scene.DestroyAllObjects(); }

    /// Runs the frames of `seconds` as the window loop does (scene, then audio) and returns what was heard.
    std::vector<float> Run(float seconds)
    {
        std::vector<float> heard;
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under an
        // integer loses none: 0.05 s gives 3 frames and DT gives 1.
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5f); ++i)
        {
            scene.Frame(DT);
            audio->Update(DT);
            // A sixtieth of a second is exactly 735 audio frames at this rate, so sound and scene
            // time do not drift apart.
            const auto piece = audio->Render(RATE / 60);
            heard.insert(heard.end(), piece.begin(), piece.end());
        }
        return heard;
    }
    /// The RMS heard over `seconds`, after the gain ramp of whatever changed last.
    double Level(float seconds = 0.5f)
    {
        // About 23 ms of sound is rendered and thrown away. The scene does not advance here, so
        // fades and ducking stay where they were.
        audio->Render(SETTLE_FRAMES);
        return AudioSignals::Rms(Run(seconds));
    }

    // Declared first and therefore destroyed last, after the scene whose objects play through it.
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenLoopback(RATE, 2);
    // Optional only so that the constructor can choose its arguments; it is filled on both paths
    // before the sound object is made.
    std::optional<Tarvik::Testing::TestServices> services;
    Engine::Scene scene;
    // The scene owns both components. A pointer stays null if the template lacks that component.
    SoundManager* sound = nullptr;
    MusicPlayer* music = nullptr;
};

// RMS bounds with a gap between them, so a faint remainder of sound passes neither as silence nor
// as music.
constexpr double SILENT = 1e-5;
constexpr double AUDIBLE = 3e-3;

TEST(Music, FadesOutOneLoopBeforeTheNextFadesIn)
{
    Speakers s;
    ASSERT_NE(s.music, nullptr) << "the sound template holds the music player";
    // The times and volumes come from the shipped template, so the waits below follow when it is
    // tuned.
    const MusicPlayerFields& values = s.music->Settings();
    s.music->Play("menu");
    s.Run(values.fadeTime + 0.2f);
    EXPECT_EQ(s.music->Playing(), "menu");
    EXPECT_FLOAT_EQ(s.music->CurrentVolume(), values.volume);
    EXPECT_GT(s.Level(), AUDIBLE);

    s.music->Play("meadow");
    // Halfway through the fade the volume should be near half; the bound of 0.6 leaves room for
    // frame rounding.
    s.Run(values.fadeTime / 2);
    EXPECT_EQ(s.music->Playing(), "menu") << "the old loop is still fading out";
    EXPECT_LT(s.music->CurrentVolume(), values.volume * 0.6f);
    EXPECT_GT(s.music->CurrentVolume(), 0.0f);
    // The old loop has now faded out and the new one is about 0.1 s into its own fade. The two run
    // one after the other, so a full change takes twice the fade time.
    s.Run(values.fadeTime / 2 + 0.1f);
    EXPECT_EQ(s.music->Playing(), "meadow");
    EXPECT_LT(s.music->CurrentVolume(), values.volume * 0.3f) << "the new loop starts from silence";
    s.Run(values.fadeTime);
    EXPECT_FLOAT_EQ(s.music->CurrentVolume(), values.volume);
    EXPECT_GT(s.Level(), AUDIBLE);
}

// One voice to test: its name for messages and the call that starts it.
struct VoiceCase
{
    const char* name;
    std::function<void(SoundManager&)> play;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the case in
// its output instead of dumping the object's bytes.
void PrintTo(const VoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class MusicUnderVoices : public ::testing::TestWithParam<VoiceCase>
{
};

TEST_P(MusicUnderVoices, DucksWhileTheVoiceSoundsAndComesBackAfter)
{
    Speakers s;
    const MusicPlayerFields& values = s.music->Settings();
    s.music->Play("menu");
    s.Run(values.fadeTime + 0.2f);
    GetParam().play(*s.sound);
    s.Run(values.duckTime + 0.05f);
    // The voice must outlast the duck time. If it had ended already, the volume check below would
    // be measuring the way back up.
    ASSERT_TRUE(s.sound->VoicePlaying());
    EXPECT_NEAR(s.music->CurrentVolume(), values.volume * values.duckVolume, 1e-4);
    // At most 600 frames, or 10 s, so a voice that never ends cannot hang the test; the volume
    // would then stay ducked and fail the last check.
    for (int i = 0; i < 600 && s.sound->VoicePlaying(); ++i)
    {
        s.Run(DT);
    }
    s.Run(values.duckTime + 0.05f);
    EXPECT_FLOAT_EQ(s.music->CurrentVolume(), values.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Voices, MusicUnderVoices,
    ::testing::Values(VoiceCase{"win_voice", [](SoundManager& m) { m.PlayWin(); }},
                      VoiceCase{"win_screen", [](SoundManager& m) { m.PlayWinScreen(); }},
                      VoiceCase{"lose_screen", [](SoundManager& m) { m.PlayLooseScreen(); }},
                      VoiceCase{"drawn", [](SoundManager& m) { m.PlayDrawn(); }}));

TEST(Music, HoldsWhileTheAppIsInTheBackground)
{
    Speakers s;
    s.music->Play("lagoon");
    s.Run(1.0f);
    s.scene.SendApplicationPause(true);
    EXPECT_LT(s.Level(), SILENT);
    // The stream still exists and is paused, so the silence comes from holding the loop, not from
    // dropping it, and it can go on afterwards.
    ASSERT_NE(s.music->Stream(), nullptr);
    EXPECT_TRUE(s.music->Stream()->IsPaused());
    s.scene.SendApplicationPause(false);
    EXPECT_GT(s.Level(), AUDIBLE);
}

TEST(Music, HoldsUnderAFullScreenAdUntilItCloses)
{
    for (const bool rewarded : {true, false})
    {
        // Each kind of ad gets a new scene and player, so the first round's hold cannot affect the
        // second.
        Speakers s;
        // Declared after the speakers, so it is destroyed before the scene it was given.
        Tarvik::Testing::TestAdNetwork ads(s.scene);
        ads.InitializeAndLoad();
        s.music->Play("lagoon");
        s.Run(1.0f);
        rewarded
            ? AdsSystems::Advertisement::ShowRewardedVideo(AdsSystems::AdsPlacement::ShopRewardedVideo)
            : AdsSystems::Advertisement::ShowInterstitial(AdsSystems::AdsPlacement::AfterMatchInterstitial);
        ASSERT_NE(ads.network.Showing(), nullptr);
        EXPECT_LT(s.Level(), SILENT) << "rewarded " << rewarded;
        ASSERT_NE(s.music->Stream(), nullptr);
        EXPECT_TRUE(s.music->Stream()->IsPaused());
        s.Run(6.0f); // the video runs to its end; the music still holds until the ad is closed
        EXPECT_TRUE(s.music->Held());
        ads.network.Close();
        EXPECT_GT(s.Level(), AUDIBLE) << "rewarded " << rewarded;
    }
}

TEST(Music, AMissingOrBrokenLoopLogsOneLineAndTheGameGoesOnSilent)
{
    Engine::Testing::TempFolder folder;
    // The folder covers both failures: menu.ogg exists but cannot be decoded, and meadow has no
    // file at all.
    std::ofstream(folder / "menu.ogg") << "not music at all";
    Engine::InitLog();
    // The capture starts before the speakers are built, so it also holds what their construction
    // logs.
    Engine::LogCapture log;
    Speakers s(folder.Path());
    // Switching between the two loops asks for each one three times. A failed loop has to be
    // remembered, or each new request would log again.
    for (int round = 0; round < 3; ++round)
    {
        for (const char* loop : {"menu", "meadow"})
        {
            s.music->Play(loop);
            EXPECT_LT(s.Level(1.5f), SILENT) << loop;
            EXPECT_EQ(s.music->Stream(), nullptr);
        }
    }
    // The quotes are part of the search text, so a line that has the word only inside a file name
    // is not counted.
    for (const char* loop : {"'menu'", "'meadow'"})
    {
        const auto lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line)
                                { return line.find(loop) != std::string::npos; }),
                  1)
            << loop;
    }
    s.sound->PlayClick();
    EXPECT_GT(AudioSignals::Rms(s.Run(0.05f)), AUDIBLE) << "the effects still play";
}

TEST(SoundSwitch, SilencesMusicAndEffectsAtOnceAndIsKeptAcrossARestart)
{
    Engine::Testing::TempFolder folder;
    // Both halves of the test share this store, which is what makes the second one a restart.
    auto store = Engine::SettingsStore::Open(folder / "settings.db");
    const auto playEverything = [](Speakers& s)
    {
        s.music->Play("canyon");
        s.sound->PlayEngine();
        s.Run(1.0f);
        // The explosion starts last and no frames run after it, so it is still sounding when the
        // caller measures.
        s.sound->PlayRocketExploded();
    };
    {
        Speakers s(Testing::ShippedDataFolder() / "music", store.get());
        Model::Player player;
        SoundSettings settings(player, s.audio.get());
        playEverything(s);
        EXPECT_GT(s.Level(0.2f), AUDIBLE);
        settings.Off();
        EXPECT_LT(s.Level(0.2f), SILENT) << "music, engine and effects stop together";
        // Sounds started while the switch is off must stay silent as well; 1.5 s leaves time for
        // the new loop to fade in if it were heard.
        s.sound->PlayClick();
        s.music->Play("meadow");
        EXPECT_LT(s.Level(1.5f), SILENT);
    }
    {
        Speakers s(Testing::ShippedDataFolder() / "music", store.get());
        // Loaded only after the speakers have put their services on the kept store.
        auto player = Model::Player::LoadStored();
        ASSERT_TRUE(player);
        // Off is not called in this session, so the silence below can come only from the stored
        // switch, applied as the settings are built.
        SoundSettings settings(*player, s.audio.get());
        playEverything(s);
        EXPECT_LT(s.Level(0.2f), SILENT) << "the switch is off again after the restart";
        settings.On();
        EXPECT_GT(s.Level(0.2f), AUDIBLE);
    }
}

TEST(ShippedMusic, EveryLoopIsASmallStereoFileThatWrapsWithoutAClick)
{
    Speakers s;
    std::vector<std::string> loops = s.music->Settings().levelMusic;
    loops.push_back(s.music->Settings().menuMusic);
    ASSERT_GE(loops.size(), 5u) << "the menu and four level blocks";
    std::uintmax_t bytes = 0;
    for (const std::string& name : loops)
    {
        SCOPED_TRACE(name);
        const auto file = MusicPlayer::MusicFolder() / (name + ".ogg");
        bytes += std::filesystem::file_size(file);
        // Decoded whole only here, to look at the seam.
        Engine::VorbisDecoder decoder(file);
        EXPECT_EQ(decoder.Channels(), 2);
        EXPECT_EQ(decoder.SampleRate(), RATE);
        // Two samples per frame, left and right interleaved.
        std::vector<std::int16_t> samples(decoder.LengthFrames() * 2);
        // A single read has to deliver the whole loop; a shorter count would leave zeros at the
        // end and spoil the seam check.
        ASSERT_EQ(static_cast<std::uint64_t>(
                      decoder.Read(samples.data(), static_cast<int>(decoder.LengthFrames()))),
                  decoder.LengthFrames());
        const double seconds = static_cast<double>(decoder.LengthFrames()) / RATE;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 30.0);
        for (int channel = 0; channel < 2; ++channel)
        {
            std::vector<int> steps;
            // Neighbouring samples of one channel lie two apart. Starting at 2 + channel keeps i -
            // 2 in range: channel 1 first compares sample 3 with sample 1.
            for (std::size_t i = 2 + channel; i < samples.size(); i += 2)
            {
                steps.push_back(std::abs(samples[i] - samples[i - 2]));
            }
            // Finds the step that 99.9 percent of the others do not exceed, without a full sort. A
            // ten-second loop has 440999 steps and takes index 440558, so a few hundred sharp
            // peaks cannot raise the limit.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const int usualLargest = steps[steps.size() * 999 / 1000];
            // Compares the channel's first sample with its last, the jump heard when the loop
            // wraps. With 8 samples, channel 1 compares sample 1 with sample 7.
            const int seam =
                std::abs(samples[static_cast<std::size_t>(channel)] - samples[samples.size() - 2 + channel]);
            EXPECT_LE(seam, usualLargest) << "the jump from the last frame to the first is no click";
        }
    }
    // The limit of one mebibyte is for the loops together, not for each file.
    EXPECT_LT(bytes, 1024u * 1024u);
}

} // namespace
} // namespace Tarvik::Core
