#pragma once
// The sound output of the game: an OpenAL device, a loopback device for tests, or a silent null backend.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class IAudioBackend;
class OpenAlBackend;

/// Owns the audio device and every OpenAL object made on it. Destroy it after the last frame; sources
/// still alive then turn silent (they hold weak references). Main thread only.
class AudioSystem
{
public:
    /// Opens the named output device (empty: the default one). When no device can be opened, logs one
    /// [Audio] warning and returns the null backend; never throws.
    static std::unique_ptr<AudioSystem> Open(const std::string& deviceName = {});
    /// The null backend: everything works, nothing sounds, no OpenAL call is made.
    static std::unique_ptr<AudioSystem> OpenNull();
    /// A loopback device mixing on demand through Render (for tests and offline rendering). Throws
    /// std::out_of_range for a rate outside 8000..192000 Hz or channels other than 1 or 2, and
    /// std::runtime_error when OpenAL has no loopback support.
    static std::unique_ptr<AudioSystem> OpenLoopback(int sampleRate, int channels = 1);

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// True for the silent null backend.
    bool IsNull() const { return openAl == nullptr; }
    /// True for a loopback device.
    bool IsLoopback() const;
    /// The OpenAL device's name ("No Output" for OpenAL Soft's null driver); empty for the null backend.
    std::string DeviceName() const;
    /// Listener gain, clamped to 0..1. Throws std::invalid_argument for NaN.
    void SetMasterVolume(float volume);
    /// Listener gain, 0..1.
    float MasterVolume() const { return masterVolume; }
    /// Once per frame, in the frame's update phase, with the frame time in seconds (not negative: throws
    /// std::out_of_range). Ends null-backend sounds after their length and frees unused buffers.
    void Update(float deltaTime);
    /// A new stopped 2D source without a clip.
    std::unique_ptr<AudioSource> CreateSource();
    /// A stopped, looping stream of an Ogg Vorbis file, refilled by Update while it plays. Throws
    /// std::runtime_error naming the file when it is missing or not Ogg Vorbis.
    std::unique_ptr<AudioStream> OpenStream(const std::filesystem::path& file);
    /// The resampler the voices use (see OpenAlBackend); empty for the null backend.
    std::string ResamplerName() const;
    /// Loopback only: mixes the next `frames` frames and returns frames * OutputChannels() interleaved
    /// floats in -1..1. Throws std::logic_error on other systems, std::out_of_range for negative frames.
    std::vector<float> Render(int frames);
    /// Channels Render returns (1 or 2); 0 when the system is not a loopback device.
    int OutputChannels() const;

private:
    AudioSystem(std::shared_ptr<IAudioBackend> backend, OpenAlBackend* openAl);

    std::shared_ptr<IAudioBackend> backend;
    OpenAlBackend* openAl; ///< the same object as backend when it is OpenAL, else nullptr
    float masterVolume = 1.0f;
    std::vector<std::weak_ptr<AudioStream::State>> streams; ///< refilled by Update while they live
};

} // namespace Engine
