#pragma once
// A sound in memory: 16-bit PCM samples, mono or stereo, shared read-only between sources.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// Immutable PCM audio. Created from a WAV file, WAV bytes or generated samples; played by AudioSource.
class AudioClip
{
public:
    /// Loads a WAV file (PCM 8/16-bit, mono/stereo, any rate). Throws std::runtime_error naming the file
    /// and what is wrong. The clip's name is the file name without its extension.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path);
    /// Decodes WAV file contents. Throws std::runtime_error naming `name` and what is wrong.
    static std::shared_ptr<const AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& name);
    /// Wraps generated mono samples. Throws std::out_of_range for a sample rate below 1.
    static std::shared_ptr<const AudioClip> FromSamples(std::vector<std::int16_t> mono, int sampleRate,
                                                        const std::string& name);
    /// Writes interleaved 16-bit samples as a WAV file (for tools). Throws std::out_of_range for a bad rate
    /// or channel count, std::invalid_argument for a partial frame, std::runtime_error when writing fails
    /// (an existing file is then left as it was).
    static void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                         int sampleRate, int channels);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The name given at creation (file name without extension for loaded files).
    const std::string& Name() const { return name; }
    /// Duration, seconds.
    double Length() const;
    /// Interleaved samples, Channels() per frame.
    const std::vector<std::int16_t>& Samples() const { return samples; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels; }
    /// Frames per second.
    int SampleRate() const { return sampleRate; }
    /// Number of frames (samples per channel).
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    /// A number unique to this clip within the process; audio backends key their buffers on it.
    std::uint64_t Id() const { return id; }

private:
    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string name);

    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
    std::string name;
    std::uint64_t id;
};

} // namespace Engine
