/*
 * Maps voice ids to OpenAL sources and plays clips or queued stream blocks on them. OpenAL acts on
 * whichever context is current, so this object's context is bound before its sources and buffers
 * are touched. A clip's samples are uploaded once and the buffer is shared by the voices that play
 * it, until Update finds that the clip has died. Stream blocks use separate buffers that circulate
 * between a voice's queue and a spare list, so steady streaming creates no new ones. Play state,
 * looping, pitch and gain live in the OpenAL source and are not mirrored here.
 */
#include "engine/audio/OpenAlBackend.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine
{
namespace
{

std::string NameOf(ALCdevice* device)
{
    // OpenAL Soft reports a generic name under the plain specifier; the full one names the real device.
    const ALCenum query = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER
                                                                                 : ALC_DEVICE_SPECIFIER;
    const ALCchar* name = alcGetString(device, query);
    // alcGetString can return null, from which a std::string must not be built.
    return name ? name : "";
}

} // namespace

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render,
                             int channels)
    : device(device), context(context), render(render), channels(channels), deviceName(NameOf(device))
{
    // ChooseResampler queries the current context, so binding has to come first.
    Bind();
    ChooseResampler();
}

void OpenAlBackend::ChooseResampler()
{
    // The engine loop is pitched up to nearly twice its rate; the library's default linear resampler
    // then folds the clip's top octave back down as audible sweeps. A band-limited sinc resampler
    // does not, and costs little for the few voices a match plays.
    if (!alIsExtensionPresent("AL_SOFT_source_resampler"))
    {
        return;
    }
    auto nameOf = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (nameOf == nullptr)
    {
        return;
    }
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    const std::array<const char*, 2> preferred{"23rd order Sinc", "Sinc"};
    // The outer loop runs over the wishes, not over the library's list, so the 23rd order filter
    // wins wherever it is listed. Another name containing "Sinc" is taken only when that one is
    // absent.
    for (const char* wanted : preferred)
    {
        for (ALint i = 0; i < count; ++i)
        {
            const ALchar* name = nameOf(AL_RESAMPLER_NAME_SOFT, i);
            if (name != nullptr && std::string(name).find(wanted) != std::string::npos)
            {
                resampler = i;
                resamplerName = name;
                return;
            }
        }
    }
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const std::string& name, std::string& error)
{
    // A null name asks OpenAL for its default device.
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device)
    {
        error = name.empty() ? "no default audio device" : "audio device '" + name + "' is not available";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context)
    {
        // The message needs the device's name, so it is built before the device is closed.
        error = "cannot create a context on '" + NameOf(device) + "'";
        alcCloseDevice(device);
        return nullptr;
    }
    // An output device is mixed by the library itself, so it gets no render function and a channel
    // count of 0.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, nullptr, 0));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, int channels)
{
    // The extension and its functions are looked up on a null device, because they are needed to
    // open the loopback device in the first place.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        throw std::runtime_error("[Audio] OpenAL has no loopback extension");
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !renderSamples)
    {
        throw std::runtime_error("[Audio] OpenAL loopback functions are missing");
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device)
    {
        throw std::runtime_error("[Audio] cannot open a loopback device");
    }
    const ALCint layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    // Until the constructor takes over, nothing owns the device, so each failure from here on
    // closes it by hand before throwing.
    if (!isSupported(device, sampleRate, layout, ALC_FLOAT_SOFT))
    {
        alcCloseDevice(device);
        throw std::runtime_error("[Audio] loopback cannot render " + std::to_string(channels) +
                                 " float channels at " + std::to_string(sampleRate) + " Hz");
    }
    // Pairs of key and value, ended by 0. They must name the layout, sample type and rate tested
    // above, since Render passes a float buffer sized for that channel count.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context)
    {
        alcCloseDevice(device);
        throw std::runtime_error("[Audio] cannot create a loopback context");
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, renderSamples, channels));
}

// Releases things in order of dependence: sources, then the buffers they used, then the context,
// then the device. The deletions need this object's context to be current.
OpenAlBackend::~OpenAlBackend()
{
    Bind();
    // Buffers still attached to a source cannot be deleted, so every source lets go of its buffer first.
    for (auto& [id, voice] : voices)
    {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [id, voice] : voices)
    {
        alDeleteBuffers(static_cast<ALsizei>(voice.queue.size()), voice.queue.data());
    }
    for (auto& [id, cached] : buffers)
    {
        alDeleteBuffers(1, &cached.buffer);
    }
    alDeleteBuffers(static_cast<ALsizei>(spareBuffers.size()), spareBuffers.data());
    // A context that is still current cannot be destroyed, so it is let go first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OpenAlBackend::Bind() const
{
    // Several systems may be open at once (tests); each call works on its own context.
    if (alcGetCurrentContext() != context)
    {
        alcMakeContextCurrent(context);
    }
}

std::vector<float> OpenAlBackend::Render(int frames)
{
    if (frames < 0)
    {
        throw std::out_of_range("[Audio] cannot render " + std::to_string(frames) + " frames");
    }
    // One float for each channel of each frame: 480 stereo frames give 960 values. For 0 frames
    // the vector stays empty and no render call is made.
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    if (frames > 0)
    {
        Bind();
        render(device, samples.data(), frames);
    }
    return samples;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const
{
    const auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

VoiceId OpenAlBackend::CreateVoice()
{
    Bind();
    // OpenAL keeps an error until it is read. Clearing an old one here stops it from passing for a
    // failure of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
    {
        // The flag limits the warning to one per backend; otherwise each further attempt would log
        // again.
        if (!warnedNoVoice)
        {
            spdlog::warn("[Audio] out of OpenAL sources; further sounds stay silent");
            warnedNoVoice = true;
        }
        return 0;
    }
    // 2D: the source sits on the listener and does not fade with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    if (resampler >= 0)
    {
        alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler);
    }
    // Ids only count upwards and are separate from the source name, which OpenAL may reuse after a
    // deletion. A stale id therefore does not reach a newer voice.
    const VoiceId id = ++lastVoice;
    voices.emplace(id, Voice{source, nullptr, false, {}});
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice)
{
    const auto it = voices.find(voice);
    if (it == voices.end())
    {
        return;
    }
    Bind();
    alSourceStop(it->second.source);
    // The source must let go of its buffers before the stream blocks below can be deleted.
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    // Only stream blocks go with the voice. A clip's buffer stays in the cache, where other voices
    // may be using it.
    alDeleteBuffers(static_cast<ALsizei>(it->second.queue.size()), it->second.queue.data());
    voices.erase(it);
}

// Returns the clip's cached buffer or uploads one; 0 means there is nothing to play, because the
// clip is empty or OpenAL failed. Failures are not cached, so setting the clip again tries again.
// The caller must have bound the context.
ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip)
{
    if (const auto it = buffers.find(clip->Id()); it != buffers.end())
    {
        return it->second.buffer;
    }
    if (clip->FrameCount() == 0)
    {
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        spdlog::warn("[Audio] cannot create a buffer for clip '{}'", clip->Name());
        return 0;
    }
    const auto& samples = clip->Samples();
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR)
    {
        spdlog::warn("[Audio] OpenAL refused the samples of clip '{}'", clip->Name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry refers to the clip weakly; a strong reference would keep it from ever expiring,
    // and ReleaseUnusedBuffers could not free the buffer.
    buffers.emplace(clip->Id(), CachedBuffer{clip, buffer});
    return buffer;
}

void OpenAlBackend::SetVoiceClip(VoiceId voice, std::shared_ptr<const AudioClip> clip)
{
    const auto it = voices.find(voice);
    if (it == voices.end())
    {
        return;
    }
    Bind();
    Voice& v = it->second;
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first.
    alSourceStop(v.source);
    if (!v.queue.empty())
    {
        // Without this the queue would go on listing blocks that the source no longer holds once
        // its buffer is replaced.
        ReleaseQueue(v);
    }
    const ALuint buffer = clip ? BufferFor(clip) : 0;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    v.hasBuffer = buffer != 0;
    // Holding the clip keeps its buffer cached while the source uses it. If the previous clip had
    // no other holder, it expires here and the next Update frees its buffer.
    v.clip = std::move(clip);
}

void OpenAlBackend::PlayVoice(VoiceId voice)
{
    // Either a clip's buffer or queued blocks make a voice playable. alSourcePlay restarts a
    // playing source but resumes a paused one, which streams rely on after a pause.
    if (const Voice* v = Find(voice); v && (v->hasBuffer || !v->queue.empty()))
    {
        Bind();
        alSourcePlay(v->source);
    }
}

void OpenAlBackend::StopVoice(VoiceId voice)
{
    if (const Voice* v = Find(voice))
    {
        Bind();
        alSourceStop(v->source);
    }
}

bool OpenAlBackend::VoicePlaying(VoiceId voice) const
{
    const Voice* v = Find(voice);
    if (!v)
    {
        return false;
    }
    Bind();
    // Starting from AL_STOPPED makes a failed query read as not playing. A paused source also
    // counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetVoiceLoop(VoiceId voice, bool loop)
{
    if (const Voice* v = Find(voice))
    {
        Bind();
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlBackend::SetVoicePitch(VoiceId voice, float pitch)
{
    if (const Voice* v = Find(voice))
    {
        Bind();
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void OpenAlBackend::SetVoiceGain(VoiceId voice, float gain)
{
    if (const Voice* v = Find(voice))
    {
        Bind();
        alSourcef(v->source, AL_GAIN, gain);
    }
}

std::uint32_t OpenAlBackend::NativeVoice(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->source : 0;
}

void OpenAlBackend::SetMasterGain(float gain)
{
    Bind();
    alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::ReleaseUnusedBuffers()
{
    // A clip nobody holds any more cannot be on a voice (voices hold their clip), so its buffer is free.
    for (auto it = buffers.begin(); it != buffers.end();)
    {
        if (it->second.clip.expired())
        {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// The frame time is not used, as sources advance with the mixing; only the buffer cache needs
// regular care.
void OpenAlBackend::Update(float)
{
    Bind();
    ReleaseUnusedBuffers();
}

} // namespace Engine

namespace Engine
{

void OpenAlBackend::QueueVoiceSamples(VoiceId voice, const std::int16_t* samples, int frames,
                                      int sampleChannels, int sampleRate)
{
    const auto it = voices.find(voice);
    if (it == voices.end() || frames <= 0)
    {
        return;
    }
    Bind();
    alGetError();
    ALuint buffer = 0;
    // Spare buffers come from finished or cleared blocks of whichever voice had them. alBufferData
    // replaces their contents, so the earlier size and format do not matter.
    if (!spareBuffers.empty())
    {
        buffer = spareBuffers.back();
        spareBuffers.pop_back();
    }
    else
    {
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
        {
            spdlog::warn("[Audio] cannot create a buffer for a stream");
            return;
        }
    }
    alBufferData(
        buffer, sampleChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
        static_cast<ALsizei>(static_cast<std::size_t>(frames) * sampleChannels * sizeof(std::int16_t)),
        sampleRate);
    alSourceQueueBuffers(it->second.source, 1, &buffer);
    // One check covers both the upload and the queueing. After a failure the buffer goes to the
    // spare list instead of leaking, and stays out of the queue, which lists only attached blocks.
    if (alGetError() != AL_NO_ERROR)
    {
        spareBuffers.push_back(buffer);
        return;
    }
    it->second.queue.push_back(buffer);
}

int OpenAlBackend::UnqueueProcessedSamples(VoiceId voice)
{
    const auto it = voices.find(voice);
    if (it == voices.end() || it->second.queue.empty())
    {
        return 0;
    }
    Bind();
    Voice& v = it->second;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // The cap keeps the unqueue call from writing past the vector and the erase below within
    // range.
    processed = std::min<ALint>(processed, static_cast<ALint>(v.queue.size()));
    if (processed > 0)
    {
        // OpenAL writes the released names into the array. They come off oldest first, so they
        // equal the front entries they overwrite: with 4 queued and 2 processed, the first two
        // move to the spare list and two remain.
        alSourceUnqueueBuffers(v.source, processed, v.queue.data());
        spareBuffers.insert(spareBuffers.end(), v.queue.begin(), v.queue.begin() + processed);
        v.queue.erase(v.queue.begin(), v.queue.begin() + processed);
    }
    return processed;
}

void OpenAlBackend::ReleaseQueue(Voice& v)
{
    // A stopped source counts every queued block as processed, so all of them come off.
    alSourceStop(v.source);
    // Attaching buffer 0 takes the whole queue off at once, so no names have to be read back; the
    // vector already knows them.
    alSourcei(v.source, AL_BUFFER, 0);
    spareBuffers.insert(spareBuffers.end(), v.queue.begin(), v.queue.end());
    v.queue.clear();
}

void OpenAlBackend::ClearVoiceQueue(VoiceId voice)
{
    if (const auto it = voices.find(voice); it != voices.end())
    {
        Bind();
        ReleaseQueue(it->second);
    }
}

void OpenAlBackend::PauseVoice(VoiceId voice)
{
    if (const Voice* v = Find(voice))
    {
        Bind();
        // A paused source keeps its position and its queue, so nothing has to be saved here for
        // resuming.
        alSourcePause(v->source);
    }
}

} // namespace Engine
