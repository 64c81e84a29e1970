/*
 * Ties one backend to the sources and streams made on it. The factories choose an output device, a
 * loopback device or the silent backend; the system shares ownership of it, while sources and
 * streams get weak references. A raw pointer to the same object reaches what only the OpenAL
 * backend offers, and is null for the silent one. Update advances the backend first and then
 * refills the streams that are still alive.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioStreamState.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/VorbisDecoder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr int MIN_LOOPBACK_RATE = 8000;
constexpr int MAX_LOOPBACK_RATE = 192000;

} // namespace

AudioSystem::AudioSystem(std::shared_ptr<IAudioBackend> backend, OpenAlBackend* openAl)
    : backend(std::move(backend)), openAl(openAl)
{
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Open(const std::string& deviceName)
{
    std::string error;
    std::shared_ptr<OpenAlBackend> device = OpenAlBackend::OpenDevice(deviceName, error);
    if (!device)
    {
        spdlog::warn("[Audio] {}; sound is off", error);
        return OpenNull();
    }
    // Taken before the move empties device; it stays valid because the system's shared pointer
    // owns the same object.
    OpenAlBackend* raw = device.get();
    spdlog::info("[Audio] playing on '{}'", raw->DeviceName());
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device), raw));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenNull()
{
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::make_shared<NullAudioBackend>(), nullptr));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenLoopback(int sampleRate, int channels)
{
    // Both arguments are checked before a device is opened, so a throw here leaves nothing to
    // release.
    if (sampleRate < MIN_LOOPBACK_RATE || sampleRate > MAX_LOOPBACK_RATE)
    {
        throw std::out_of_range("[Audio] loopback rate " + std::to_string(sampleRate) + " Hz is outside " +
                                std::to_string(MIN_LOOPBACK_RATE) + ".." + std::to_string(MAX_LOOPBACK_RATE));
    }
    if (channels != 1 && channels != 2)
    {
        throw std::out_of_range("[Audio] loopback needs 1 or 2 channels, not " + std::to_string(channels));
    }
    std::shared_ptr<OpenAlBackend> device = OpenAlBackend::OpenLoopback(sampleRate, channels);
    OpenAlBackend* raw = device.get();
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device), raw));
}

bool AudioSystem::IsLoopback() const
{
    return openAl && openAl->IsLoopback();
}

std::string AudioSystem::DeviceName() const
{
    return openAl ? openAl->DeviceName() : std::string();
}

void AudioSystem::SetMasterVolume(float volume)
{
    if (std::isnan(volume))
    {
        throw std::invalid_argument("[Audio] master volume is NaN");
    }
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    backend->SetMasterGain(masterVolume);
}

void AudioSystem::Update(float deltaTime)
{
    // The negated comparison refuses NaN as well: NaN >= 0 is false, but so is NaN < 0, which
    // would let it through.
    if (!(deltaTime >= 0))
    {
        throw std::out_of_range("[Audio] Update needs a frame time of 0 or more seconds");
    }
    backend->Update(deltaTime);
    // Removing expired entries first lets the loop below use lock() without a check; on a single
    // thread no stream can die in between.
    std::erase_if(streams, [](const std::weak_ptr<AudioStream::State>& s) { return s.expired(); });
    for (const auto& weak : streams)
    {
        weak.lock()->Update(deltaTime);
    }
}

std::unique_ptr<AudioStream> AudioSystem::OpenStream(const std::filesystem::path& file)
{
    // The decoder is built first, so a file it rejects throws before the list changes. The list
    // holds the state weakly, which leaves its lifetime to the AudioStream.
    auto state = std::make_shared<AudioStream::State>(backend, std::make_unique<VorbisDecoder>(file));
    streams.push_back(state);
    return std::unique_ptr<AudioStream>(new AudioStream(std::move(state)));
}

std::string AudioSystem::ResamplerName() const
{
    return openAl ? openAl->ResamplerName() : std::string();
}

std::unique_ptr<AudioSource> AudioSystem::CreateSource()
{
    return std::unique_ptr<AudioSource>(new AudioSource(backend));
}

std::vector<float> AudioSystem::Render(int frames)
{
    // IsLoopback is also false when openAl is null, so the call below has an object to work on.
    if (!IsLoopback())
    {
        throw std::logic_error("[Audio] Render works only on a loopback system");
    }
    return openAl->Render(frames);
}

int AudioSystem::OutputChannels() const
{
    return IsLoopback() ? openAl->Channels() : 0;
}

} // namespace Engine
