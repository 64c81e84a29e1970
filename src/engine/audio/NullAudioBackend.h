#pragma once
// A backend without a device: voices keep their state and end after their clip's length, silently.

#include "engine/audio/IAudioBackend.h"

#include <unordered_map>

namespace Engine
{

/// Silent voices that follow the clock given to Update; makes no OpenAL call.
class NullAudioBackend final : public IAudioBackend
{
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetVoiceClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void PlayVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    bool VoicePlaying(VoiceId voice) const override;
    void SetVoiceLoop(VoiceId voice, bool loop) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    std::uint32_t NativeVoice(VoiceId) const override { return 0; }
    void SetMasterGain(float) override {}
    void Update(float deltaTime) override;
    bool MixesSamples() const override { return false; }
    void QueueVoiceSamples(VoiceId, const std::int16_t*, int, int, int) override {}
    int UnqueueProcessedSamples(VoiceId) override { return 0; }
    void ClearVoiceQueue(VoiceId voice) override { StopVoice(voice); }
    void PauseVoice(VoiceId voice) override { StopVoice(voice); }

private:
    struct Voice
    {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        float pitch = 1.0f;
        double position = 0; ///< seconds into the clip
    };
    Voice* Find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> voices;
    VoiceId lastVoice = 0;
};

} // namespace Engine
