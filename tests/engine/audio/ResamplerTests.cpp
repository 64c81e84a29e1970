// A tone pitched past the output's highest frequency must vanish rather than fold back down as a
// false, lower tone (what a plain linear resampler leaves when the engine loop is pitched up).
#include "AudioSignals.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr int OUTPUT_RATE = 44100;
constexpr int CLIP_RATE = 22050;

struct PitchCase
{
    const char* name;
    double toneHz; ///< in the clip, before the pitch change
    float pitch;
    double minRms, maxRms;
};

void PrintTo(const PitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PitchedTone : public ::testing::TestWithParam<PitchCase>
{
};

} // namespace

TEST_P(PitchedTone, KeepsWhatFitsAndDropsWhatDoesNot)
{
    const PitchCase& c = GetParam();
    auto system = Engine::AudioSystem::OpenLoopback(OUTPUT_RATE);
    EXPECT_NE(system->ResamplerName().find("Sinc"), std::string::npos) << system->ResamplerName();
    auto source = system->CreateSource();
    source->SetClip(
        Engine::AudioClip::FromSamples(AudioSignals::Sine(c.toneHz, 1.0, CLIP_RATE, 0.5), CLIP_RATE, "tone"));
    source->SetLoop(true);
    source->SetPitch(c.pitch);
    source->Play();
    system->Render(OUTPUT_RATE / 10);
    const double rms = AudioSignals::Rms(system->Render(OUTPUT_RATE / 4));
    EXPECT_GE(rms, c.minRms);
    EXPECT_LE(rms, c.maxRms);
}

// A 0.5 sine has an RMS of 0.35; -40 dB under that is 0.0035.
INSTANTIATE_TEST_SUITE_P(Tones, PitchedTone,
                         ::testing::Values(PitchCase{"low_tone_at_rest", 1000, 1.0f, 0.3, 0.4},
                                           PitchCase{"low_tone_raised", 1000, 1.9f, 0.3, 0.4},
                                           PitchCase{"high_tone_raised_past_the_top", 9000, 2.6f, 0.0,
                                                     0.0035}));
