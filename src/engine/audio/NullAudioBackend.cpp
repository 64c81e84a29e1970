/*
 * Simulates playback with a table of voices and a clock. PlayVoice starts a voice at position 0,
 * and Update adds frame time until the clip's length is reached. Ids that are not in the table are
 * ignored, so 0 or a destroyed voice does no harm.
 */
#include "engine/audio/NullAudioBackend.h"

namespace Engine
{

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice)
{
    const auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

VoiceId NullAudioBackend::CreateVoice()
{
    // Incrementing before use makes the first id 1, which keeps 0 free to mean no voice.
    const VoiceId id = ++lastVoice;
    voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice)
{
    voices.erase(voice);
}

void NullAudioBackend::SetVoiceClip(VoiceId voice, std::shared_ptr<const AudioClip> clip)
{
    if (Voice* v = Find(voice))
    {
        // Update reads a playing voice's clip without a null check, so playing must be cleared
        // whenever the clip is replaced.
        v->playing = false;
        v->clip = std::move(clip);
    }
}

void NullAudioBackend::PlayVoice(VoiceId voice)
{
    if (Voice* v = Find(voice))
    {
        // An empty clip would end at once, as it does on a device.
        v->playing = v->clip && v->clip->FrameCount() > 0;
        v->position = 0;
    }
}

void NullAudioBackend::StopVoice(VoiceId voice)
{
    if (Voice* v = Find(voice))
    {
        v->playing = false;
    }
}

bool NullAudioBackend::VoicePlaying(VoiceId voice) const
{
    const auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
}

void NullAudioBackend::SetVoiceLoop(VoiceId voice, bool loop)
{
    if (Voice* v = Find(voice))
    {
        v->loop = loop;
    }
}

void NullAudioBackend::SetVoicePitch(VoiceId voice, float pitch)
{
    if (Voice* v = Find(voice))
    {
        v->pitch = pitch;
    }
}

void NullAudioBackend::SetVoiceGain(VoiceId, float) {}

void NullAudioBackend::Update(float deltaTime)
{
    for (auto& [id, v] : voices)
    {
        // A looping voice has no end to reach, so its position need not advance.
        if (!v.playing || v.loop)
        {
            continue;
        }
        // Pitch speeds playback up on a device, so a raised voice ends sooner here too.
        v.position += static_cast<double>(deltaTime) * v.pitch;
        // At pitch 2 a clip of 3 seconds ends after 1.5 seconds of frame time.
        if (v.position >= v.clip->Length())
        {
            v.playing = false;
        }
    }
}

} // namespace Engine
