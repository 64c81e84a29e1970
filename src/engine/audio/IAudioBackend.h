#pragma once
// The playback layer behind AudioSystem: voices (one playing clip each) and the listener. Internal to
// the audio module; the game uses AudioSystem and AudioSource.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Engine
{

/// Names one voice of a backend; 0 is never a voice.
using VoiceId = std::uint32_t;

/// A set of voices that play clips 2D at the listener. All calls come from the main thread.
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    /// A new stopped voice without a clip; 0 when the backend has no voice left.
    virtual VoiceId CreateVoice() = 0;
    /// Stops and frees a voice; unknown ids are ignored.
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Stops the voice and gives it a clip (nullptr: none). The voice keeps the clip alive.
    virtual void SetVoiceClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    /// Starts the voice's clip from its beginning (restarts a playing voice); nothing without a clip.
    virtual void PlayVoice(VoiceId voice) = 0;
    /// Stops the voice.
    virtual void StopVoice(VoiceId voice) = 0;
    /// True while the voice plays.
    virtual bool VoicePlaying(VoiceId voice) const = 0;
    /// Whether the voice repeats its clip.
    virtual void SetVoiceLoop(VoiceId voice, bool loop) = 0;
    /// Playback speed factor (already clamped by the caller).
    virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
    /// Voice gain, 0..1 (already clamped by the caller).
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    /// The device-level name of the voice (OpenAL source), 0 when there is none.
    virtual std::uint32_t NativeVoice(VoiceId voice) const = 0;
    /// Listener gain, 0..1.
    virtual void SetMasterGain(float gain) = 0;
    /// Once per frame with the frame time in seconds.
    virtual void Update(float deltaTime) = 0;

    // Streaming: a voice without a clip plays a queue of sample blocks, one after the other.

    /// False when the backend mixes nothing (the null backend): streams then skip decoding.
    virtual bool MixesSamples() const = 0;
    /// Appends a block of interleaved samples to the voice's queue; the voice must have no clip.
    virtual void QueueVoiceSamples(VoiceId voice, const std::int16_t* samples, int frames, int channels,
                                   int sampleRate) = 0;
    /// Takes the blocks the voice has finished off its queue and returns how many there were.
    virtual int UnqueueProcessedSamples(VoiceId voice) = 0;
    /// Stops the voice and empties its queue.
    virtual void ClearVoiceQueue(VoiceId voice) = 0;
    /// Holds the voice where it is; PlayVoice goes on from there.
    virtual void PauseVoice(VoiceId voice) = 0;
};

} // namespace Engine
