#pragma once
// Voices on an OpenAL device or on an OpenAL Soft loopback device. Internal to the audio module.

#include "engine/audio/IAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

/// Owns one device and context and every source and buffer made on them; all are deleted, buffers
/// detached from sources first, when the backend is destroyed.
class OpenAlBackend final : public IAudioBackend
{
public:
    /// Opens the named device (empty: the default one); nullptr with `error` set when that fails.
    static std::unique_ptr<OpenAlBackend> OpenDevice(const std::string& name, std::string& error);
    /// Opens a loopback device rendering float samples on demand. Throws std::runtime_error when the
    /// loopback extension or the format is unavailable.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, int channels);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    /// The device's name as OpenAL reports it.
    const std::string& DeviceName() const { return deviceName; }
    /// True for a loopback device.
    bool IsLoopback() const { return render != nullptr; }
    /// Output channels of a loopback device (1 or 2); 0 for a real device.
    int Channels() const { return channels; }
    /// Mixes the next frames of a loopback device: frames * Channels() interleaved floats.
    std::vector<float> Render(int frames);

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetVoiceClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void PlayVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    bool VoicePlaying(VoiceId voice) const override;
    void SetVoiceLoop(VoiceId voice, bool loop) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    std::uint32_t NativeVoice(VoiceId voice) const override;
    void SetMasterGain(float gain) override;
    void Update(float deltaTime) override;
    bool MixesSamples() const override { return true; }
    void QueueVoiceSamples(VoiceId voice, const std::int16_t* samples, int frames, int channels,
                           int sampleRate) override;
    int UnqueueProcessedSamples(VoiceId voice) override;
    void ClearVoiceQueue(VoiceId voice) override;
    void PauseVoice(VoiceId voice) override;
    /// The resampler every voice uses (OpenAL Soft's name, e.g. "23rd order Sinc"); empty when the
    /// library cannot choose one.
    const std::string& ResamplerName() const { return resamplerName; }

private:
    struct Voice
    {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
        bool hasBuffer = false;
        std::vector<ALuint> queue; ///< streamed blocks in play order
    };
    struct CachedBuffer
    {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render, int channels);
    void Bind() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void ChooseResampler();
    void ReleaseQueue(Voice& voice);
    const Voice* Find(VoiceId voice) const;

    ALCdevice* device;
    ALCcontext* context;
    LPALCRENDERSAMPLESSOFT render;
    int channels;
    std::string deviceName;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<std::uint64_t, CachedBuffer> buffers;
    std::vector<ALuint> spareBuffers; ///< streamed blocks done with, for the next blocks
    VoiceId lastVoice = 0;
    bool warnedNoVoice = false;
    ALint resampler = -1; ///< index of the chosen resampler, -1 for the library's default
    std::string resamplerName;
};

} // namespace Engine
