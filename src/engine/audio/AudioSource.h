#pragma once
// A 2D sound emitter: one clip to play, stop and loop, plus overlapping one-shot plays.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class IAudioBackend;

/// Plays clips at the listener, unaffected by position. Made by AudioSystem::CreateSource. The system
/// owns the device objects; a source holds only a weak reference, so a source may outlive its system:
/// it then does nothing and reports not playing. Main thread only.
class AudioSource
{
public:
    /// Lowest pitch factor accepted; lower values are raised to it.
    static constexpr float MIN_PITCH = 0.5f;
    /// Highest pitch factor accepted; higher values are lowered to it.
    static constexpr float MAX_PITCH = 3.0f;
    /// Voices for overlapping one-shot plays; a further play takes over the oldest.
    static constexpr int ONE_SHOT_VOICES = 4;

    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Stops the main clip and replaces it (nullptr: none).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// The main clip, or nullptr.
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    /// Plays the main clip from its beginning; nothing without a clip.
    void Play();
    /// Stops the main clip and every one-shot play.
    void Stop();
    /// True while the main clip or a one-shot play is sounding (on the null backend: until its length,
    /// scaled by pitch, has passed through AudioSystem::Update).
    bool IsPlaying() const;
    /// Whether the main clip repeats.
    void SetLoop(bool loop);
    /// Whether the main clip repeats.
    bool Loop() const { return loop; }
    /// Playback speed factor for every play, clamped to MIN_PITCH..MAX_PITCH (1 is normal speed).
    /// Throws std::invalid_argument for NaN.
    void SetPitch(float pitch);
    /// Playback speed factor.
    float Pitch() const { return pitch; }
    /// Gain of every play, clamped to 0..1. Throws std::invalid_argument for NaN.
    void SetVolume(float volume);
    /// Gain, 0..1.
    float Volume() const { return volume; }
    /// Plays a clip once over whatever this source plays, at Volume() * volume (volume clamped to 0..1).
    /// Throws std::invalid_argument for a null clip or a NaN volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volume = 1.0f);
    /// The OpenAL source of the main clip (for diagnostics); 0 on the null backend or after the system.
    std::uint32_t NativeHandle() const;

private:
    friend class AudioSystem;
    explicit AudioSource(std::weak_ptr<IAudioBackend> backend);

    struct Shot
    {
        std::uint32_t voice = 0;
        float volume = 1.0f;
        std::uint64_t startedAt = 0; ///< play counter value when it started
    };
    std::uint32_t VoiceForShot(IAudioBackend& backend);

    std::weak_ptr<IAudioBackend> backend;
    std::uint32_t voice = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;
    std::vector<Shot> shots;
    std::uint64_t playCounter = 0;
};

} // namespace Engine
