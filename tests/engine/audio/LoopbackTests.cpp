/*
 * Plays generated signals through a loopback AudioSystem and measures the samples that Render
 * returns, so no sound device is needed. Tests set up a source, render past the gain ramp, then
 * compare level, average or frequency with computed values. Sine tones serve for loudness and
 * pitch, and a constant level serves for counting overlapping one-shots. Playback advances only as
 * frames are rendered, so clip lengths and rendered frame counts have to be matched.
 */
#include "AudioSignals.h"
#include "engine/audio/AudioSystem.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using Engine::AudioClip;
using Engine::AudioSystem;

namespace
{

constexpr int RATE = 48000;
// OpenAL ramps gain changes over the first mix after them; measure after this many frames.
constexpr int SETTLE_FRAMES = 2048;
// A tenth of a second, 4800 frames, holds 44 whole periods of 440 Hz, so no partial period skews
// the RMS.
constexpr int MEASURE_FRAMES = RATE / 10;

class Loopback : public ::testing::Test
{
protected:
    // The first render is thrown away but still advances playback, so each call uses up 6848
    // frames of the clip.
    std::vector<float> Measure(AudioSystem& audio)
    {
        audio.Render(SETTLE_FRAMES);
        return audio.Render(MEASURE_FRAMES);
    }

    std::unique_ptr<AudioSystem> system = AudioSystem::OpenLoopback(RATE);
    std::shared_ptr<const AudioClip> tone =
        AudioClip::FromSamples(AudioSignals::Sine(440, 1.0, RATE, 0.5), RATE, "a4");
    // Declared after the system so that it is destroyed before it.
    std::unique_ptr<Engine::AudioSource> source = system->CreateSource();
};

struct ToneCase
{
    const char* name;
    float volume, pitch, master;
    double expectedRms, expectedHz;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the same namespace as
// ToneCase.
void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoopbackTone : public Loopback, public ::testing::WithParamInterface<ToneCase>
{
};

} // namespace

TEST_P(LoopbackTone, RendersTheExpectedLevelAndFrequency)
{
    const ToneCase& c = GetParam();
    source->SetClip(tone);
    source->SetLoop(true);
    source->SetVolume(c.volume);
    source->SetPitch(c.pitch);
    system->SetMasterVolume(c.master);
    source->Play();
    const auto out = Measure(*system);
    EXPECT_NEAR(AudioSignals::Rms(out), c.expectedRms, c.expectedRms * 0.03);
    // One crossing more or less in 0.1 s shifts the result by 5 Hz, well inside the 3% allowance
    // of 13 Hz at 440.
    EXPECT_NEAR(AudioSignals::ZeroCrossingHz(out, RATE), c.expectedHz, c.expectedHz * 0.03);
}

// A 0.5 sine has an RMS of 0.5 / sqrt(2).
INSTANTIATE_TEST_SUITE_P(Tones, LoopbackTone,
                         ::testing::Values(ToneCase{"Plain", 1.0f, 1.0f, 1.0f, 0.35355, 440},
                                           ToneCase{"HalfVolume", 0.5f, 1.0f, 1.0f, 0.17678, 440},
                                           ToneCase{"HalfMaster", 1.0f, 1.0f, 0.5f, 0.17678, 440},
                                           ToneCase{"DoublePitch", 1.0f, 2.0f, 1.0f, 0.35355, 880}),
                         TestSupport::CaseName{});

TEST_F(Loopback, StopSilencesAndShortClipEnds)
{
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    // Proves the tone was audible first; otherwise the silence check after Stop could pass on a
    // source that never played.
    ASSERT_GT(AudioSignals::Rms(Measure(*system)), 0.3);
    source->Stop();
    EXPECT_LT(AudioSignals::Rms(Measure(*system)), 1e-4);

    source->SetClip(AudioClip::FromSamples(AudioSignals::Sine(440, 0.05, RATE, 0.5), RATE, "blip"));
    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 2400 frames and this renders 4800, so it has run out by the next check.
    system->Render(RATE / 10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Loopback, OneShotsOverlapUpToThePoolSize)
{
    // A constant level makes overlapping plays add up exactly.
    const auto level = AudioClip::FromSamples(AudioSignals::Constant(0.1, 1.0, RATE), RATE, "dc");
    source->PlayOneShot(level);
    EXPECT_NEAR(AudioSignals::Mean(Measure(*system)), 0.1, 0.005);
    source->PlayOneShot(level, 0.5f);
    EXPECT_NEAR(AudioSignals::Mean(Measure(*system)), 0.15, 0.005);
    // With all voices at full volume the mean is 0.1 per voice. If the half-volume play still held
    // a voice, the sum would be 0.05 short, beyond the tolerance, so new plays must take over
    // older voices. The three measurements use about 0.43 s, so no one-second clip ends on its
    // own.
    for (int i = 0; i < 6; ++i)
    {
        source->PlayOneShot(level);
    }
    EXPECT_NEAR(AudioSignals::Mean(Measure(*system)), 0.1 * Engine::AudioSource::ONE_SHOT_VOICES, 0.01);
}

TEST(LoopbackStereo, TwoDimensionalSoundIsCentred)
{
    const auto system = AudioSystem::OpenLoopback(RATE, 2);
    ASSERT_EQ(system->OutputChannels(), 2);
    const auto source = system->CreateSource();
    source->SetClip(AudioClip::FromSamples(AudioSignals::Sine(440, 1.0, RATE, 0.5), RATE, "a4"));
    source->SetLoop(true);
    source->Play();
    system->Render(SETTLE_FRAMES);
    const auto out = system->Render(MEASURE_FRAMES);
    // Render counts frames, but the vector holds one sample per channel, hence the factor of two.
    ASSERT_EQ(out.size(), static_cast<std::size_t>(MEASURE_FRAMES * 2));
    const double left = AudioSignals::Rms(AudioSignals::Channel(out, 2, 0));
    const double right = AudioSignals::Rms(AudioSignals::Channel(out, 2, 1));
    // Keeps two silent channels from passing as equal.
    EXPECT_GT(left, 0.1);
    EXPECT_NEAR(left, right, left * 0.01);
}

TEST(LoopbackArguments, AreChecked)
{
    EXPECT_THROW(AudioSystem::OpenLoopback(0), std::out_of_range);
    EXPECT_THROW(AudioSystem::OpenLoopback(RATE, 3), std::out_of_range);
    EXPECT_THROW(AudioSystem::OpenLoopback(RATE)->Render(-1), std::out_of_range);
}
