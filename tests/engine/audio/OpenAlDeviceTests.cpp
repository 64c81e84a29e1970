// Runs on OpenAL Soft's null driver (ALSOFT_DRIVERS=null in the test environment).
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "support/CaseName.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Engine::AudioClip;
using Engine::AudioSystem;

namespace
{

// The initial -1 matches none of the expected values, so a query that writes nothing shows up as a
// failure. OpenAL calls act on the current context, so a system has to be open when this runs.
float SourceFloat(std::uint32_t source, ALenum param)
{
    float value = -1;
    alGetSourcef(source, param, &value);
    return value;
}

class DeviceAudio : public ::testing::Test
{
protected:
    std::unique_ptr<AudioSystem> system = AudioSystem::Open();
    // Comes after the system so that, unless a test resets them itself, the source is destroyed
    // first.
    std::unique_ptr<Engine::AudioSource> source = system->CreateSource();
};

} // namespace

TEST_F(DeviceAudio, OpensTheNoOutputDevice)
{
    // Open can fall back to the null backend, where the native handle is 0 and the OpenAL queries
    // below would have no source to ask.
    ASSERT_FALSE(system->IsNull());
    EXPECT_EQ(system->DeviceName(), "No Output");
    ASSERT_NE(source->NativeHandle(), 0u);
    ALint relative = AL_FALSE;
    alGetSourcei(source->NativeHandle(), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE) << "sounds are 2D, at the listener";
}

struct GainCase
{
    const char* name;
    float pitch, volume, master;
    float expectedPitch, expectedVolume, expectedMaster;
};

// Prints the inputs of a failing case; it must share GainCase's namespace for GoogleTest to find
// it.
void PrintTo(const GainCase& c, std::ostream* os)
{
    *os << "pitch " << c.pitch << ", volume " << c.volume << ", master " << c.master;
}

class DeviceGains : public DeviceAudio, public ::testing::WithParamInterface<GainCase>
{
};

TEST_P(DeviceGains, ReachTheSourceAndListenerClamped)
{
    const GainCase& c = GetParam();
    source->SetPitch(c.pitch);
    source->SetVolume(c.volume);
    // Master volume is applied as the listener's gain, which OpenAL multiplies into the sources,
    // so the source's own gain must stay at its volume.
    system->SetMasterVolume(c.master);
    EXPECT_FLOAT_EQ(SourceFloat(source->NativeHandle(), AL_PITCH), c.expectedPitch);
    EXPECT_FLOAT_EQ(SourceFloat(source->NativeHandle(), AL_GAIN), c.expectedVolume);
    float listener = -1;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, c.expectedMaster);
}

// The cases show the limits: pitch 5 becomes 3 and 0.1 becomes 0.5, while volume and master are
// held to 0..1.
INSTANTIATE_TEST_SUITE_P(Values, DeviceGains,
                         ::testing::Values(GainCase{"WithinRange", 1.5f, 0.3f, 0.4f, 1.5f, 0.3f, 0.4f},
                                           GainCase{"AboveRange", 5.0f, 2.0f, 1.5f, 3.0f, 1.0f, 1.0f},
                                           GainCase{"BelowRange", 0.1f, -1.0f, -0.2f, 0.5f, 0.0f, 0.0f}),
                         TestSupport::CaseName{});

TEST_F(DeviceAudio, ShortClipStopsOnItsOwn)
{
    source->SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(480), 48000, "tick"));
    source->Play();
    // The null driver mixes in real time; 10 ms of sound ends well within the wait.
    for (int i = 0; i < 500 && source->IsPlaying(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(DeviceAudio, BufferOfAReleasedClipIsFreedOnUpdate)
{
    auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(4800, 100), 48000, "brief");
    source->SetClip(clip);
    ALint buffer = 0;
    // Keeps the OpenAL name of the attached buffer, so it can still be asked about after the clip
    // is gone.
    alGetSourcei(source->NativeHandle(), AL_BUFFER, &buffer);
    ASSERT_NE(buffer, 0);

    // Drops the test's reference only; the source still holds the clip, so the next Update must
    // keep the buffer.
    clip.reset();
    system->Update(0.016f);
    EXPECT_TRUE(alIsBuffer(static_cast<ALuint>(buffer))) << "still on the source";

    // Detaching releases the last owner. It has to come before the Update that frees the buffer,
    // because OpenAL refuses to delete a buffer that is attached to a source.
    source->SetClip(nullptr);
    system->Update(0.016f);
    EXPECT_FALSE(alIsBuffer(static_cast<ALuint>(buffer)));
}

TEST_F(DeviceAudio, SourceOutlivingTheSystemGoesQuiet)
{
    source->SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(48000), 48000, "hum"));
    source->SetLoop(true);
    source->Play();
    // Adds a one-shot, so both the looping voice and an extra voice are active when the system
    // goes away.
    source->PlayOneShot(source->Clip());
    system.reset();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->NativeHandle(), 0u);
    source->SetVolume(0.5f);
    source->Play();
    // Destroys the source explicitly while its system is already gone, so its cleanup must cope
    // without one.
    source.reset();
}

TEST(AudioFallback, UnavailableDeviceGivesTheNullBackendWithOneWarning)
{
    // Must exist before Open so that the warning logged there is captured.
    Engine::LogCapture log;
    const auto system = AudioSystem::Open("no such device");
    EXPECT_TRUE(system->IsNull());
    const auto lines = log.Lines();
    // An assertion, since the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(lines[0].rfind("warning: [Audio]", 0), 0u) << lines[0];

    const auto source = system->CreateSource();
    source->SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(100), 8000, "x"));
    source->Play();
    // The fallback still tracks playback; no Update has run, so even this 12.5 ms clip counts as
    // playing.
    EXPECT_TRUE(source->IsPlaying());
}
