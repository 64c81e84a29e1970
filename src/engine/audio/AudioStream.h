#pragma once
// Music and other long sounds played straight from an Ogg Vorbis file: a few short blocks are decoded
// ahead and queued on one voice, and refilled from AudioSystem::Update as they finish.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine
{

class IAudioBackend;
class VorbisDecoder;

/// A 2D stream made by AudioSystem::OpenStream. Like AudioSource it may outlive its system, and then
/// does nothing. On the null backend nothing is decoded; the stream only keeps its state (a stream
/// that does not loop ends after the file's length). Main thread only.
class AudioStream
{
public:
    /// Frames in one queued block.
    static constexpr int BLOCK_FRAMES = 4096;
    /// Blocks decoded ahead of what is heard: at 44.1 kHz about 0.37 s, enough to ride over a slow frame.
    static constexpr int QUEUED_BLOCKS = 4;

    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Starts from the beginning, or goes on after Pause.
    void Play();
    /// Holds the stream where it is.
    void Pause();
    /// Stops and goes back to the beginning.
    void Stop();
    /// True while it sounds (not paused, stopped or at its end).
    bool IsPlaying() const;
    /// True while paused.
    bool IsPaused() const;
    /// Whether the file starts over at its end (on by default: streams are mostly music).
    void SetLoop(bool loop);
    /// Whether the file starts over at its end.
    bool Loop() const;
    /// Gain, clamped to 0..1. Throws std::invalid_argument for NaN.
    void SetVolume(float volume);
    /// Gain, 0..1.
    float Volume() const;

    /// 1 (mono) or 2 (stereo).
    int Channels() const;
    /// Frames per second of the file.
    int SampleRate() const;
    /// Frames in the whole file.
    std::uint64_t LengthFrames() const;
    /// Frames decoded since the stream was opened, counting every pass of a loop.
    std::uint64_t DecodedFrames() const;
    /// Frames decoded and not yet heard: never more than QUEUED_BLOCKS * BLOCK_FRAMES.
    std::size_t HeldFrames() const;
    /// The OpenAL source (for diagnostics); 0 on the null backend or after the system.
    std::uint32_t NativeHandle() const;

private:
    friend class AudioSystem;
    struct State;
    AudioStream(std::shared_ptr<State> state);

    std::shared_ptr<State> state;
};

} // namespace Engine
