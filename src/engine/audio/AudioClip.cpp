/*
 * Creates in-memory sounds from WAV files, WAV bytes or generated samples, and writes samples out
 * as WAV files. Both WAV loaders hand the bytes to DecodeWav and move the decoded samples into the
 * clip. The factories return shared pointers to const clips, so one clip can serve several users
 * without being copied.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavCodec.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Engine
{
namespace
{

std::uint64_t NextClipId()
{
    // The atomic counter gives clips created on different threads distinct ids. The first id is 1,
    // so 0 is never handed out.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string name)
    : samples(std::move(samples)), channels(channels), sampleRate(sampleRate), name(std::move(name)),
      id(NextClipId())
{
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("WAV '" + path.string() + "': cannot open the file");
    }
    // The extra parentheses stop this line from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad())
    {
        throw std::runtime_error("WAV '" + path.string() + "': reading failed");
    }
    PcmData pcm = DecodeWav(bytes, path.string());
    // The constructor is private, so std::make_shared could not call it; plain new inside a member
    // can.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(pcm.samples), pcm.channels, pcm.sampleRate, path.stem().string()));
}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& name)
{
    PcmData pcm = DecodeWav(bytes, name);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(pcm.samples), pcm.channels, pcm.sampleRate, name));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> mono, int sampleRate,
                                                        const std::string& name)
{
    // Length divides by the rate, so zero must not get through.
    if (sampleRate < 1)
    {
        throw std::out_of_range("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " is below 1");
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(mono), 1, sampleRate, name));
}

void AudioClip::WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                         int sampleRate, int channels)
{
    // Encoding comes before any file is opened, so bad arguments throw without leaving a temporary
    // file.
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate, channels);
    // Writing beside the target and renaming keeps an existing file whole when the write fails.
    std::filesystem::path temp = path;
    // "a.wav" becomes "a.wav.part" in the same directory, which keeps the rename within one file
    // system.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered data, so the check after it covers a failed open, write or
        // flush alike.
        out.close();
        if (!out)
        {
            // The error_code overload keeps a failed clean-up from replacing the error that is
            // reported.
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw std::runtime_error("WAV '" + path.string() + "': cannot write the file");
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("WAV '" + path.string() + "': cannot write the file (" + error.message() +
                                 ")");
    }
}

double AudioClip::Length() const
{
    // Dividing as doubles keeps the fraction: 22050 frames at 44100 Hz are 0.5 s.
    return static_cast<double>(FrameCount()) / static_cast<double>(sampleRate);
}

} // namespace Engine
