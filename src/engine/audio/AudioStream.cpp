/*
 * Plays a long file through a short queue of decoded blocks. Play and the per-frame Update both
 * call Fill, which gets blocks from DecodeBlock and hands them to the voice; `queued` follows the
 * voice's own queue as frame counts. On a backend that mixes nothing, no block is decoded and
 * Update only counts seconds against the file's length. Restart leads back to the first frame,
 * both for Stop and for a Play that does not follow a Pause.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioStreamState.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/VorbisDecoder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace Engine
{

AudioStream::State::State(std::weak_ptr<IAudioBackend> backend, std::unique_ptr<VorbisDecoder> decoder)
    : backend(std::move(backend)), decoder(std::move(decoder))
{
    if (auto b = this->backend.lock())
    {
        voice = b->CreateVoice();
        b->SetVoiceLoop(voice, false);
    }
    // A block holds interleaved samples, so 4096 stereo frames need 8192 values. The member has to
    // be read through this->, since the parameter of the same name has been moved from.
    block.resize(static_cast<std::size_t>(BLOCK_FRAMES) *
                 static_cast<std::size_t>(this->decoder->Channels()));
}

AudioStream::State::~State()
{
    if (auto b = backend.lock())
    {
        b->DestroyVoice(voice);
    }
}

std::size_t AudioStream::State::Held() const
{
    return std::accumulate(queued.begin(), queued.end(), std::size_t{0});
}

// Returns 0 at the end of a file that does not loop, or when a looping file yields nothing even
// from its start. atStart stays true until a read gives frames, so an empty file is not rewound
// again on each call.
int AudioStream::State::DecodeBlock()
{
    int frames = decoder->Read(block.data(), BLOCK_FRAMES);
    if (frames == 0 && loop && !atStart)
    {
        // The end of the file: the next block is its beginning, so the loop has no gap.
        decoder->Rewind();
        atStart = true;
        frames = decoder->Read(block.data(), BLOCK_FRAMES);
    }
    atStart = atStart && frames == 0;
    decoded += static_cast<std::uint64_t>(frames);
    return frames;
}

void AudioStream::State::Fill(IAudioBackend& b)
{
    while (!ended && queued.size() < static_cast<std::size_t>(QUEUED_BLOCKS))
    {
        const int frames = DecodeBlock();
        if (frames == 0)
        {
            if (decoded == 0 || loop)
            {
                // A file without a single frame would spin here forever, so it simply ends.
                spdlog::warn("[Audio] '{}' holds no sound", decoder->Path().string());
            }
            ended = true;
            break;
        }
        b.QueueVoiceSamples(voice, block.data(), frames, decoder->Channels(), decoder->SampleRate());
        queued.push_back(static_cast<std::size_t>(frames));
    }
}

void AudioStream::State::Update(float deltaTime)
{
    auto b = backend.lock();
    if (!b || !playing)
    {
        return;
    }
    if (!b->MixesSamples())
    {
        position += static_cast<double>(deltaTime);
        // 88200 frames at 44100 Hz make 2 seconds. A looping stream never ends here; its position
        // just grows.
        const double length = static_cast<double>(decoder->LengthFrames()) / decoder->SampleRate();
        if (!loop && position >= length)
        {
            playing = false;
        }
        return;
    }
    // Blocks finish in the order they were queued, so a result of 2 drops the two oldest counts
    // and leaves Fill room for two new blocks.
    for (int done = b->UnqueueProcessedSamples(voice); done > 0 && !queued.empty(); --done)
    {
        queued.pop_front();
    }
    Fill(*b);
    // After Fill has set ended, the blocks still queued play on; only when the last of them is
    // finished does the stream stop.
    if (queued.empty())
    {
        playing = false;
        return;
    }
    // A frame long enough to play the whole queue stops the voice; it starts again on the new blocks.
    if (!b->VoicePlaying(voice))
    {
        b->PlayVoice(voice);
    }
}

// Clears the voice's queue and the frame counts together so that they stay in step. The decoded
// total is kept, as it runs over the stream's whole life, and the playing and paused flags are
// left to the caller.
void AudioStream::State::Restart(IAudioBackend& b)
{
    b.ClearVoiceQueue(voice);
    queued.clear();
    decoder->Rewind();
    atStart = true;
    ended = false;
    position = 0;
}

AudioStream::AudioStream(std::shared_ptr<State> state) : state(std::move(state)) {}

AudioStream::~AudioStream() = default;

void AudioStream::Play()
{
    auto b = state->backend.lock();
    if (!b || state->playing)
    {
        return;
    }
    // After a Pause the queue and the decoder's place are kept, so the voice goes on where it was.
    // In other cases, such as a file that has run out, the stream starts afresh.
    if (!state->paused)
    {
        state->Restart(*b);
    }
    state->paused = false;
    state->playing = true;
    if (b->MixesSamples())
    {
        state->Fill(*b);
        if (state->queued.empty())
        {
            state->playing = false;
            return;
        }
        b->PlayVoice(state->voice);
    }
}

void AudioStream::Pause()
{
    auto b = state->backend.lock();
    if (!b || !state->playing)
    {
        return;
    }
    b->PauseVoice(state->voice);
    state->playing = false;
    state->paused = true;
}

void AudioStream::Stop()
{
    if (auto b = state->backend.lock())
    {
        state->Restart(*b);
    }
    state->playing = false;
    state->paused = false;
}

bool AudioStream::IsPlaying() const
{
    // The flag alone could stay true after the system is gone, because nothing calls Update any
    // more to clear it.
    return state->playing && !state->backend.expired();
}

bool AudioStream::IsPaused() const
{
    return state->paused && !state->backend.expired();
}

void AudioStream::SetLoop(bool loop)
{
    state->loop = loop;
}

bool AudioStream::Loop() const
{
    return state->loop;
}

void AudioStream::SetVolume(float volume)
{
    if (std::isnan(volume))
    {
        throw std::invalid_argument("[Audio] stream volume is NaN");
    }
    state->volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto b = state->backend.lock())
    {
        b->SetVoiceGain(state->voice, state->volume);
    }
}

float AudioStream::Volume() const
{
    return state->volume;
}

int AudioStream::Channels() const
{
    return state->decoder->Channels();
}

int AudioStream::SampleRate() const
{
    return state->decoder->SampleRate();
}

std::uint64_t AudioStream::LengthFrames() const
{
    return state->decoder->LengthFrames();
}

std::uint64_t AudioStream::DecodedFrames() const
{
    return state->decoded;
}

std::size_t AudioStream::HeldFrames() const
{
    return state->Held();
}

std::uint32_t AudioStream::NativeHandle() const
{
    auto b = state->backend.lock();
    return b ? b->NativeVoice(state->voice) : 0;
}

} // namespace Engine
