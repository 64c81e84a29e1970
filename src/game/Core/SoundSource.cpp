/*
 * Wraps one audio source and keeps volume and pitch itself, so values set before Awake are applied
 * when the source is created. Without an audio system the source stays null, playing does nothing
 * and IsPlaying is false.
 */
#include "game/Core/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace Tarvik::Core
{

void SoundSource::Awake()
{
    if (auto* audio = GetScene().GetService<Engine::AudioSystem>())
    {
        source = audio->CreateSource();
        source->SetLoop(settings.loop);
        source->SetVolume(settings.volume);
        source->SetPitch(pitch);
    }
}

void SoundSource::SetClip(std::shared_ptr<const Engine::AudioClip> value)
{
    clip = std::move(value);
    if (source)
    {
        source->SetClip(clip);
    }
}

void SoundSource::Play(std::shared_ptr<const Engine::AudioClip> value)
{
    // The clip goes in first, because Play() starts whatever the source already holds.
    SetClip(std::move(value));
    Play();
}

void SoundSource::Play()
{
    if (source)
    {
        source->Play();
    }
}

void SoundSource::Stop()
{
    if (source)
    {
        source->Stop();
    }
}

bool SoundSource::IsPlaying() const
{
    return source && source->IsPlaying();
}

void SoundSource::SetPitch(float value)
{
    pitch = value;
    if (source)
    {
        source->SetPitch(value);
        // Reads the pitch back so that Pitch() reports what the source accepted after its limits.
        pitch = source->Pitch();
    }
}

float SoundSource::Pitch() const
{
    return pitch;
}

void SoundSource::SetVolume(float volume)
{
    settings.volume = volume;
    if (source)
    {
        source->SetVolume(volume);
    }
}

} // namespace Tarvik::Core
