/*
 * Drives one main voice plus a small pool of extra voices, so that one-shot plays can overlap the
 * main clip. Device work happens only after the weak backend pointer has been locked; once the
 * backend is gone the setters still store their value, so the getters keep answering. Pitch and
 * volume reach the pool voices too, while looping belongs to the main voice alone. Pool voices are
 * created on demand, reused, and destroyed with the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/IAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

float Checked(float value, const char* what)
{
    // std::clamp hands NaN back unchanged, because comparisons with it are false, so NaN has to be
    // stopped before the clamping.
    if (std::isnan(value))
    {
        throw std::invalid_argument(std::string("[Audio] ") + what + " is NaN");
    }
    return value;
}

} // namespace

AudioSource::AudioSource(std::weak_ptr<IAudioBackend> backend) : backend(std::move(backend))
{
    if (auto b = this->backend.lock())
    {
        voice = b->CreateVoice();
    }
}

AudioSource::~AudioSource()
{
    if (auto b = backend.lock())
    {
        b->DestroyVoice(voice);
        for (const Shot& shot : shots)
        {
            b->DestroyVoice(shot.voice);
        }
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    clip = std::move(newClip);
    if (auto b = backend.lock())
    {
        b->SetVoiceClip(voice, clip);
    }
}

void AudioSource::Play()
{
    if (auto b = backend.lock())
    {
        b->PlayVoice(voice);
    }
}

void AudioSource::Stop()
{
    if (auto b = backend.lock())
    {
        b->StopVoice(voice);
        for (const Shot& shot : shots)
        {
            b->StopVoice(shot.voice);
        }
    }
}

bool AudioSource::IsPlaying() const
{
    auto b = backend.lock();
    if (!b)
    {
        return false;
    }
    return b->VoicePlaying(voice) ||
           std::any_of(shots.begin(), shots.end(), [&](const Shot& s) { return b->VoicePlaying(s.voice); });
}

void AudioSource::SetLoop(bool value)
{
    loop = value;
    if (auto b = backend.lock())
    {
        b->SetVoiceLoop(voice, loop);
    }
}

void AudioSource::SetPitch(float value)
{
    pitch = std::clamp(Checked(value, "pitch"), MIN_PITCH, MAX_PITCH);
    if (auto b = backend.lock())
    {
        b->SetVoicePitch(voice, pitch);
        for (const Shot& shot : shots)
        {
            b->SetVoicePitch(shot.voice, pitch);
        }
    }
}

void AudioSource::SetVolume(float value)
{
    volume = std::clamp(Checked(value, "volume"), 0.0f, 1.0f);
    if (auto b = backend.lock())
    {
        b->SetVoiceGain(voice, volume);
        for (const Shot& shot : shots)
        {
            // A shot keeps its own factor so that a later source volume can rescale it: source 0.5
            // and shot 0.4 give a gain of 0.2.
            b->SetVoiceGain(shot.voice, volume * shot.volume);
        }
    }
}

// Tries in turn an idle pool voice, a new one while the pool is below ONE_SHOT_VOICES, and the
// busy one with the smallest startedAt: of starts 5, 2, 7 and 4, the voice started at 2 is taken.
// Returns 0 only when the pool is empty and no voice can be created.
std::uint32_t AudioSource::VoiceForShot(IAudioBackend& b)
{
    for (Shot& shot : shots)
    {
        if (!b.VoicePlaying(shot.voice))
        {
            return shot.voice;
        }
    }
    if (shots.size() < static_cast<std::size_t>(ONE_SHOT_VOICES))
    {
        if (const VoiceId created = b.CreateVoice(); created != 0)
        {
            shots.push_back(Shot{created, 1.0f, 0});
            return created;
        }
    }
    if (shots.empty())
    {
        return 0;
    }
    // Every voice is busy: the play that started first gives way.
    return std::min_element(shots.begin(), shots.end(),
                            [](const Shot& a, const Shot& c) { return a.startedAt < c.startedAt; })
        ->voice;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shotClip, float shotVolume)
{
    if (!shotClip)
    {
        throw std::invalid_argument("[Audio] PlayOneShot needs a clip");
    }
    shotVolume = std::clamp(Checked(shotVolume, "one-shot volume"), 0.0f, 1.0f);
    auto b = backend.lock();
    if (!b)
    {
        return;
    }
    const VoiceId shotVoice = VoiceForShot(*b);
    if (shotVoice == 0)
    {
        return;
    }
    // The search cannot fail: a non-zero id from VoiceForShot is an entry of shots.
    auto shot = std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.voice == shotVoice; });
    shot->volume = shotVolume;
    shot->startedAt = ++playCounter;
    // Setting the clip stops the voice, so a play that is taken over is cut off here. The gain
    // must be set anew because a reused voice still carries the factor of its last shot.
    b->SetVoiceClip(shotVoice, std::move(shotClip));
    b->SetVoiceLoop(shotVoice, false);
    b->SetVoicePitch(shotVoice, pitch);
    b->SetVoiceGain(shotVoice, volume * shotVolume);
    b->PlayVoice(shotVoice);
}

std::uint32_t AudioSource::NativeHandle() const
{
    auto b = backend.lock();
    return b ? b->NativeVoice(voice) : 0;
}

} // namespace Engine
