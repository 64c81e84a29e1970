// Ogg Vorbis streams played for real: on a loopback device (mixing what it is given) and on the null
// backend. The file is one of the game's shipped music loops.
#include "AudioSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

using Engine::AudioStream;
using Engine::AudioSystem;

namespace
{

constexpr int RATE = 44100;
// One game frame of sound at 60 frames a second.
constexpr int FRAME = RATE / 60;
// Counted in frames, not samples, as HeldFrames() is compared with it. The cast comes first, so
// the product is computed in std::size_t.
constexpr std::size_t CAPACITY =
    static_cast<std::size_t>(AudioStream::QUEUED_BLOCKS) * AudioStream::BLOCK_FRAMES;

std::filesystem::path MusicFile()
{
    return SD_MUSIC_FILE;
}

class Stream : public ::testing::Test
{
protected:
    /// Renders `frames` in game-frame steps, updating the system between them as the frame loop does,
    /// and checks that the stream never holds more than its queue.
    std::vector<float> Play(int frames)
    {
        // Whole steps of 735 frames are rendered, so other lengths are rounded up: 1000 frames
        // become 1470, while RATE / 2 is exactly 30 steps.
        std::vector<float> out;
        for (int done = 0; done < frames; done += FRAME)
        {
            const auto piece = system->Render(FRAME);
            out.insert(out.end(), piece.begin(), piece.end());
            system->Update(1.0f / 60.0f);
            rendered += FRAME;
            // Signed on both sides, because rendered goes on growing while the stream is paused or
            // stopped, and the difference can then fall below zero.
            mostAhead = std::max(mostAhead, static_cast<std::int64_t>(stream->DecodedFrames()) - rendered);
            EXPECT_LE(stream->HeldFrames(), CAPACITY);
        }
        return out;
    }

    std::int64_t rendered = 0;  ///< frames rendered so far
    std::int64_t mostAhead = 0; ///< the most frames decoded beyond those rendered

    // Must stay declared before stream: the stream is opened from it, and members are destroyed in
    // reverse order, so the stream goes first.
    std::unique_ptr<AudioSystem> system = AudioSystem::OpenLoopback(RATE, 2);
    std::unique_ptr<AudioStream> stream = system->OpenStream(MusicFile());
};

} // namespace

TEST_F(Stream, DecodesOnlyALittleAheadOfWhatIsHeard)
{
    ASSERT_EQ(stream->Channels(), 2);
    ASSERT_EQ(stream->SampleRate(), RATE);
    // A short file could fit into the queue whole, and the limit on mostAhead would then prove
    // nothing.
    ASSERT_GT(stream->LengthFrames(), 20 * CAPACITY) << "a loop many times longer than the queue";
    EXPECT_EQ(stream->DecodedFrames(), 0u) << "nothing is decoded before it plays";
    stream->Play();
    const auto heard = Play(2 * RATE);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_GT(AudioSignals::Rms(heard), 0.01) << "the music sounds";
    EXPECT_GE(stream->DecodedFrames(), static_cast<std::uint64_t>(2 * RATE));
    EXPECT_LE(mostAhead, static_cast<std::int64_t>(CAPACITY));
}

TEST_F(Stream, StartsOverAtTheEndOfTheFile)
{
    stream->Play();
    const int length = static_cast<int>(stream->LengthFrames());
    // Stops about half a second before the end, at most 734 frames later through rounding, so the
    // next second crosses the end and leaves at least RATE / 2 frames of the second pass.
    Play(length - RATE / 2);
    const auto acrossTheEnd = Play(RATE);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_GT(stream->DecodedFrames(), stream->LengthFrames());
    EXPECT_GT(AudioSignals::Rms(std::vector<float>(acrossTheEnd.end() - RATE / 2, acrossTheEnd.end())), 0.01)
        << "the second pass sounds";
}

TEST_F(Stream, PauseHoldsThePlaceAndPlayGoesOn)
{
    stream->Play();
    Play(RATE / 2);
    stream->Pause();
    const std::uint64_t decoded = stream->DecodedFrames();
    // The first six steps after the pause are dropped, so sound still dying away does not count
    // against the silence measured next.
    Play(RATE / 10);
    const auto paused = Play(RATE / 2);
    EXPECT_TRUE(stream->IsPaused());
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_LT(AudioSignals::Rms(paused), 1e-5);
    EXPECT_EQ(stream->DecodedFrames(), decoded) << "a paused stream decodes nothing";
    stream->Play();
    EXPECT_GT(AudioSignals::Rms(Play(RATE / 2)), 0.01);
    EXPECT_GT(stream->DecodedFrames(), decoded);
}

TEST_F(Stream, VolumeAndStopReachTheMix)
{
    stream->Play();
    // A quarter of a second is skipped before both measurements, so they cover the same stretch,
    // 0.25 s to 1.25 s, as long as Stop takes the stream back to the start.
    Play(RATE / 4);
    const double full = AudioSignals::Rms(Play(RATE));
    stream->Stop();
    stream->SetVolume(0.25f);
    stream->Play();
    Play(RATE / 4);
    const double quarter = AudioSignals::Rms(Play(RATE));
    EXPECT_NEAR(quarter / full, 0.25, 0.08) << "the same second of the loop at a quarter of the gain";
    stream->Stop();
    Play(FRAME);
    EXPECT_LT(AudioSignals::Rms(Play(RATE / 4)), 1e-5);
    EXPECT_FALSE(stream->IsPlaying());
}

TEST(StreamFiles, ThatCannotBePlayedAreNamedInTheError)
{
    Engine::Testing::TempFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // OpenStream reads it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    const std::vector<std::filesystem::path> files = {
        folder / "missing.ogg",
        write("empty.ogg", ""),
        write("text.ogg", "this is not music"),
        write("wave.ogg", "RIFF\x24\x00\x00\x00WAVEfmt "),
        write("cut.ogg", std::string("OggS\0\x02", 6)),
    };
    auto system = AudioSystem::OpenNull();
    for (const auto& file : files)
    {
        try
        {
            system->OpenStream(file);
            // ADD_FAILURE does not leave the test, so the remaining files are still tried.
            ADD_FAILURE() << file << " opened";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(file.filename().string()), std::string::npos) << e.what();
        }
    }
}

TEST(NullStream, KeepsItsStateWithoutDecoding)
{
    auto system = AudioSystem::OpenNull();
    auto stream = system->OpenStream(MusicFile());
    const float seconds =
        static_cast<float>(stream->LengthFrames()) / static_cast<float>(stream->SampleRate());
    stream->Play();
    // One update longer than the file carries the stream past its end in a single step.
    system->Update(seconds + 1);
    EXPECT_TRUE(stream->IsPlaying()) << "a looping stream goes on";
    stream->SetLoop(false);
    // Stop and Play begin the file again: seconds - 1 stays short of the end, and the 2 added
    // later make seconds + 1, which is past it.
    stream->Stop();
    stream->Play();
    system->Update(seconds - 1);
    EXPECT_TRUE(stream->IsPlaying());
    system->Update(2);
    EXPECT_FALSE(stream->IsPlaying()) << "a stream that does not loop ends after the file";
    EXPECT_EQ(stream->DecodedFrames(), 0u) << "the null backend decodes nothing";
}

TEST(StreamLifetime, AStreamOutlivingItsSystemIsSilent)
{
    auto system = AudioSystem::OpenLoopback(RATE, 2);
    auto stream = system->OpenStream(MusicFile());
    stream->Play();
    // From here on the stream has no system behind it: the calls below must return without
    // touching it, and the handle reads 0.
    system.reset();
    EXPECT_FALSE(stream->IsPlaying());
    stream->Play();
    stream->Pause();
    stream->SetVolume(0.5f);
    EXPECT_EQ(stream->NativeHandle(), 0u);
}
