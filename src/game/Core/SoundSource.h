#pragma once
// A 2D sound player on a scene object: the effect players of the sound manager's pool, the win voice
// and the engine loop. Silent when the scene has no audio system.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>

namespace Tarvik::Core
{

/// How a player sounds (template kind "SoundSource": { "loop": false, "volume": 1 }).
struct SoundSourceFields
{
    bool loop = false;   ///< the clip repeats until stopped
    float volume = 1.0f; ///< gain, 0..1
};

class SoundSource : public Engine::Component
{
public:
    /// A player with the default settings.
    SoundSource() = default;
    /// A player with these settings.
    explicit SoundSource(SoundSourceFields settings) : settings(settings) {}

    /// Replaces the clip (stopping the old one) without playing.
    void SetClip(std::shared_ptr<const Engine::AudioClip> clip);
    /// Replaces the clip and plays it from the beginning.
    void Play(std::shared_ptr<const Engine::AudioClip> clip);
    /// Plays the current clip from the beginning.
    void Play();
    /// Stops playing.
    void Stop();
    /// True while the clip sounds.
    bool IsPlaying() const;
    /// Sets the playback speed factor (the audio source's own limits apply).
    void SetPitch(float pitch);
    /// Playback speed factor.
    float Pitch() const;
    /// Sets the gain, 0..1 (the audio source clamps it).
    void SetVolume(float volume);
    /// The clip last given to Play, or null.
    const std::shared_ptr<const Engine::AudioClip>& Clip() const { return clip; }
    /// The audio source, or null when the scene has no audio system.
    Engine::AudioSource* Source() const { return source.get(); }

protected:
    /// Awake: takes a source from the scene's audio system service.
    void Awake() override;

private:
    SoundSourceFields settings;
    std::unique_ptr<Engine::AudioSource> source;
    std::shared_ptr<const Engine::AudioClip> clip;
    float pitch = 1.0f;
};

} // namespace Tarvik::Core
