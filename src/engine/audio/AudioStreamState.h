#pragma once
// The part of a stream the audio system refills each frame. Internal to the audio module.

#include "engine/audio/AudioStream.h"
#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Engine
{

/// What a stream is doing; shared by the AudioStream and the system's list of streams to refill.
struct AudioStream::State
{
    State(std::weak_ptr<IAudioBackend> backend, std::unique_ptr<VorbisDecoder> decoder);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Takes finished blocks off the voice and queues new ones; from AudioSystem::Update.
    void Update(float deltaTime);
    /// Decodes and queues blocks until QUEUED_BLOCKS wait or the file ends.
    void Fill(IAudioBackend& backend);
    /// Empties the queue and goes back to the file's first frame.
    void Restart(IAudioBackend& backend);
    /// One block into `block`; at the end of a looping file, the file's first block. Frames decoded.
    int DecodeBlock();
    /// Frames queued and not yet heard.
    std::size_t Held() const;

    std::weak_ptr<IAudioBackend> backend;
    std::unique_ptr<VorbisDecoder> decoder;
    VoiceId voice = 0;
    std::vector<std::int16_t> block;
    std::deque<std::size_t> queued; ///< frames of each queued block, oldest first
    std::uint64_t decoded = 0;
    double position = 0; ///< seconds played, on a backend that mixes nothing
    float volume = 1.0f;
    bool loop = true;
    bool playing = false;
    bool paused = false;
    bool ended = false;  ///< a file that does not loop has no more blocks
    bool atStart = true; ///< nothing read since the last rewind
};

} // namespace Engine
