// The shipped SoundManager template and the clips in data/sounds, loaded and played for real.

#include "engine/audio/AudioSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSource.h"
#include "game/GameComponentTypes.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace Tarvik::Core
{
namespace
{

constexpr int RATE = 44100;
// Enough for the engine's low hum, and keeps the self-match search short.
constexpr int ENGINE_RATE = 8000;

class ShippedSounds : public ::testing::Test
{
protected:
    ShippedSounds()
    {
        // Component types, the sounds folder, the templates and the audio service are all in place
        // before Manager() instantiates anything, because the manager finds its clips and its
        // device through them.
        Engine::InitLog();
        RegisterGameComponentTypes();
        SoundManager::SetSoundsFolder(Testing::ShippedDataFolder() / "sounds");
        Testing::LoadShippedTemplates({"Sound"})->Install(scene.GetTemplates());
        scene.SetService<Engine::AudioSystem>(audio.get());
    }

    // Every call instantiates another manager, so a test that needs one state throughout keeps the
    // reference.
    SoundManager& Manager() { return *scene.Instantiate("SoundManager").GetComponent<SoundManager>(); }

    // Members are destroyed in reverse order, so the scene and its sound players go before the
    // device they play on. Keep audio declared above scene.
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenLoopback(RATE);
    Tarvik::Testing::TestServices services;
    Engine::Scene scene;
};

int PeakOf(const Engine::AudioClip& clip)
{
    int peak = 0;
    for (const std::int16_t s : clip.Samples())
    {
        // Widening to int lets the lowest 16-bit sample, -32768, count as 32768, which would not
        // fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST_F(ShippedSounds, EveryConfiguredClipIsAnAudibleShortMonoFile)
{
    const SoundManager& sound = Manager();
    std::set<std::string> names;
    for (const auto& clip : sound.Clips())
    {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->Name());
        EXPECT_TRUE(std::filesystem::is_regular_file(SoundManager::SoundsFolder() / (clip->Name() + ".wav")));
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_TRUE(clip->SampleRate() == 22050 || clip->SampleRate() == 44100) << clip->SampleRate();
        EXPECT_GE(clip->Length(), 0.03);
        EXPECT_LE(clip->Length(), 2.0);
        // The integer division gives 8191, so the peak has to reach at least 8192, a quarter of
        // full scale.
        EXPECT_GT(PeakOf(*clip), 32767 / 4) << "a clip must be clearly audible";
        names.insert(clip->Name());
    }
    // The set drops repeated names, so equal sizes mean that no two sounds share a clip.
    EXPECT_EQ(names.size(), sound.Clips().size()) << "every sound has its own clip";
    EXPECT_GE(sound.Clips().size(), 17u + 3u) << "sixteen effects, the engine and several win voices";
}

TEST_F(ShippedSounds, TheSoundsFolderStaysSmall)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SoundManager::SoundsFolder()))
    {
        bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 3u * 1024u * 1024u);
}

TEST_F(ShippedSounds, TheEngineLoopHasNoSeam)
{
    const auto& samples = Manager().EngineSource().Clip()->Samples();
    ASSERT_GT(samples.size(), 2u);
    int largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
    {
        // The subtraction is done in int, so even the widest step, from -32768 to 32767, gives
        // 65535 without overflow.
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // Wrapping from the last sample to the first must be no bigger a jump than any step inside the loop.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
}

// The RMS of the loudest 50 ms among the next `seconds` the device plays.
double LoudestMoment(Engine::AudioSystem& audio, double seconds)
{
    constexpr int WINDOW = RATE / 20;
    double loudest = 0;
    // Rendering advances the device, and the last window is played whole: 0.08 s is 3528 samples,
    // which takes two windows of 2205. The sound asked for has therefore been played through when
    // this returns.
    for (int done = 0; done < seconds * RATE; done += WINDOW)
    {
        loudest = std::max(loudest, AudioSignals::Rms(audio.Render(WINDOW)));
    }
    return loudest;
}

TEST_F(ShippedSounds, TheEngineLoopSitsWellUnderTheLoudestEffect)
{
    SoundManager& sound = Manager();
    sound.PlayEngine();
    sound.SetRelativeVelocity(1.0f);
    // The first 4410 samples are thrown away, so the level is taken over one full second of the
    // engine already running at top speed.
    audio->Render(RATE / 10);
    const double engine = AudioSignals::Rms(audio->Render(RATE));
    // The engine has to be silent before the effects are measured, or its hum would be added to
    // each of their levels.
    sound.StopEngine();
    ASSERT_GT(engine, 0.0);

    double loudest = 0;
    std::string loudestName;
    for (const auto& clip : sound.Clips())
    {
        // The engine clip is in the same list but serves as the reference, so it must not compete
        // as an effect.
        if (clip == sound.EngineSource().Clip())
        {
            continue;
        }
        sound.PlayClip(clip);
        const double level = LoudestMoment(*audio, clip->Length() + 0.05);
        if (level > loudest)
        {
            loudest = level;
            loudestName = clip->Name();
        }
    }
    // Ten decibels in amplitude is a ratio of about 3.16: with an engine level of 0.1 the loudest
    // effect has to reach about 0.316.
    EXPECT_GE(20 * std::log10(loudest / engine), 10.0) << "loudest effect: " << loudestName;
}

// The pitch the loopback device really plays the engine loop at: the rendered sound repeats once per loop,
// so the lag at which it best matches itself is the loop length divided by the pitch.
double PlayedPitch(Engine::AudioSystem& audio, double loopSeconds)
{
    constexpr int WINDOW = ENGINE_RATE / 4;
    constexpr int STEP = 4;
    // A higher pitch shortens the loop, so the maximum pitch gives the smallest lag. At 8000
    // samples a second, a one-second loop played at pitch 2 repeats after 4000 samples.
    const int minLag = static_cast<int>(loopSeconds * ENGINE_RATE / Engine::AudioSource::MAX_PITCH);
    const int maxLag = static_cast<int>(loopSeconds * ENGINE_RATE / Engine::AudioSource::MIN_PITCH);
    // A fifth of a second is discarded, so sound from before the last pitch change does not enter
    // the measurement.
    audio.Render(ENGINE_RATE / 5);
    // The length is exact. Smoothing takes off STEP samples, and the fine search may look STEP
    // past maxLag, so its last read, at WINDOW - 1 + maxLag + STEP, is the final element of the
    // smoothed buffer.
    const std::vector<float> raw = audio.Render(maxLag + WINDOW + 2 * STEP);
    // Smoothing over a few samples widens the self-match peaks, so a coarse lag search cannot miss one.
    std::vector<float> s(raw.size() - STEP);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        for (int k = 0; k < STEP; ++k)
        {
            s[i] += raw[i + static_cast<std::size_t>(k)] / STEP;
        }
    }
    // Dividing by the energy of both windows makes the score independent of loudness, with 1 for
    // identical shapes. The tiny addend keeps silence from dividing by zero and scores it 0.
    const auto match = [&s](int lag)
    {
        double cross = 0, a = 0, b = 0;
        for (int i = 0; i < WINDOW; ++i)
        {
            cross += s[i] * s[i + lag];
            a += s[i] * s[i];
            b += s[i + lag] * s[i + lag];
        }
        return cross / std::sqrt(a * b + 1e-12);
    };
    std::vector<double> scores;
    double best = -1;
    for (int lag = minLag; lag <= maxLag; lag += STEP)
    {
        scores.push_back(match(lag));
        best = std::max(best, scores.back());
    }
    // Two or three loops match as well as one; the shortest good lag is the loop.
    std::size_t first = 0;
    // The loop needs no bounds check, because the best score is itself in the list and ends it at
    // the latest.
    while (scores[first] < best - 0.02)
    {
        ++first;
    }
    const int coarse = minLag + STEP * static_cast<int>(first);
    int lag = coarse;
    // The coarse lag can be off by a few samples, so each neighbour is tried: around 4000 that is
    // 3996 to 4004. A neighbour wins only with a strictly better score.
    for (int fine = coarse - STEP; fine <= coarse + STEP; ++fine)
    {
        lag = match(fine) > match(lag) ? fine : lag;
    }
    // Turns the lag back into a pitch: a one-second loop repeating every 5000 samples is played at
    // 8000 / 5000 = 1.6.
    return loopSeconds * ENGINE_RATE / lag;
}

TEST(ShippedEngineSound, PitchRisesWithSpeedAndStaysClamped)
{
    Engine::InitLog();
    RegisterGameComponentTypes();
    Tarvik::Testing::TestServices services;
    SoundManager::SetSoundsFolder(Testing::ShippedDataFolder() / "sounds");
    auto audio = Engine::AudioSystem::OpenLoopback(ENGINE_RATE);
    Engine::Scene scene;
    scene.SetService<Engine::AudioSystem>(audio.get());
    Testing::LoadShippedTemplates({"Sound"})->Install(scene.GetTemplates());
    SoundManager& sound = *scene.Instantiate("SoundManager").GetComponent<SoundManager>();
    const double loop = sound.EngineSource().Clip()->Length();

    sound.PlayEngine();
    // The engine keeps playing from one call to the next; each call changes the speed and then
    // measures the sound that follows.
    const auto pitchAt = [&](float relativeVelocity)
    {
        sound.SetRelativeVelocity(relativeVelocity);
        return PlayedPitch(*audio, loop);
    };
    const double rest = pitchAt(0.0f);
    const double half = pitchAt(0.5f);
    // The source's pitch has to be read here, before the next pitchAt call overwrites the
    // half-speed value.
    EXPECT_NEAR(half, sound.EngineSource().Pitch(), 0.02) << "the device plays the pitch that was set";
    const double full = pitchAt(1.0f);
    EXPECT_GT(half, rest * 1.1) << rest;
    EXPECT_GT(full, half * 1.1) << half;
    EXPECT_NEAR(pitchAt(1.7f), full, full * 0.02) << "above full speed the pitch stays at its maximum";
    EXPECT_NEAR(pitchAt(-0.3f), rest, rest * 0.02) << "below rest the pitch stays at its minimum";

    sound.StopEngine();
    EXPECT_FALSE(sound.EngineSource().IsPlaying());
}

} // namespace
} // namespace Tarvik::Core
