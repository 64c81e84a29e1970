/*
 * Tests the null backend, which makes no sound but still keeps track of what is playing. Time
 * moves only through Update, so a clip ends once the passed seconds, scaled by pitch, exceed its
 * length. The tests share a one-second clip and a single source, and cover looping, restarting,
 * one-shots, clamping of settings and a source that outlives its system.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Engine::AudioClip;
using Engine::AudioSystem;

namespace
{

class NullAudio : public ::testing::Test
{
protected:
    std::unique_ptr<AudioSystem> system = AudioSystem::OpenNull();
    // 8000 samples at 8000 Hz make exactly one second; the content doesn't matter here.
    std::shared_ptr<const AudioClip> oneSecond =
        AudioClip::FromSamples(std::vector<std::int16_t>(8000), 8000, "one");
    std::unique_ptr<Engine::AudioSource> source = system->CreateSource();
};

} // namespace

TEST_F(NullAudio, IsSilentAndCannotRender)
{
    EXPECT_TRUE(system->IsNull());
    EXPECT_FALSE(system->IsLoopback());
    EXPECT_EQ(system->DeviceName(), "");
    EXPECT_EQ(source->NativeHandle(), 0u);
    EXPECT_THROW(system->Render(16), std::logic_error);
}

TEST_F(NullAudio, PlayEndsAfterTheClipLength)
{
    source->SetClip(oneSecond);
    source->Play();
    system->Update(0.6f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.6 + 0.5 = 1.1 s, just past the end of the clip.
    system->Update(0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudio, RaisedPitchEndsSooner)
{
    source->SetClip(oneSecond);
    // At double pitch the clip takes 0.5 s, so it still plays after 0.4 s and has ended after 0.6
    // s.
    source->SetPitch(2.0f);
    source->Play();
    system->Update(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    system->Update(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudio, LoopPlaysUntilStopped)
{
    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->Play();
    // Five seconds, five times the clip length, with no end while looping.
    for (int i = 0; i < 10; ++i)
    {
        system->Update(0.5f);
    }
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudio, PlayRestartsAndClipChangeStops)
{
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "no clip, nothing to play";

    source->SetClip(oneSecond);
    source->Play();
    system->Update(0.8f);
    // Without a restart the total would be 1.6 s and the clip would be over; from the beginning,
    // 0.8 s leaves 0.2 s to go.
    source->Play();
    system->Update(0.8f);
    EXPECT_TRUE(source->IsPlaying()) << "the second Play started from the beginning";

    // Setting another clip stops playback even though its length is the same.
    source->SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(8000), 8000, "other"));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudio, OneShotsPlayBesideTheMainClipAndStopWithIt)
{
    // No main clip is set, so IsPlaying must count one-shots as well.
    source->PlayOneShot(oneSecond, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    system->Update(1.1f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(oneSecond);
    // One Stop has to end both the looping clip and the one-shot beside it.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // A null one-shot is an error, unlike Play without a clip, which quietly does nothing.
    EXPECT_THROW(source->PlayOneShot(nullptr), std::invalid_argument);
}

TEST_F(NullAudio, SettingsAreClampedAndNaNRefused)
{
    source->SetPitch(10.0f);
    EXPECT_EQ(source->Pitch(), Engine::AudioSource::MAX_PITCH);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->Volume(), 0.0f);
    system->SetMasterVolume(4.0f);
    EXPECT_EQ(system->MasterVolume(), 1.0f);
    // NaN compares false with both limits, so clamping can't bring it into range and it is refused
    // instead.
    EXPECT_THROW(source->SetPitch(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(system->SetMasterVolume(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(system->Update(-0.1f), std::out_of_range);
}

TEST_F(NullAudio, SourceOutlivingTheSystemGoesQuiet)
{
    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->Play();
    // From here the source has no system. The calls below must neither throw nor crash, and the
    // native handle must read 0.
    system.reset();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(oneSecond);
    source->SetPitch(2.0f);
    source->Stop();
    EXPECT_EQ(source->NativeHandle(), 0u);
}
