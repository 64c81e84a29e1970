#pragma once
// Pulls 16-bit samples out of an Ogg Vorbis file a piece at a time, so long music never sits in memory.

#include <cstdint>
#include <filesystem>
#include <memory>

struct stb_vorbis;

namespace Engine
{

/// An open Ogg Vorbis file read from the disk as it is decoded. Main thread only.
class VorbisDecoder
{
public:
    /// Opens the file and reads its headers. Throws std::runtime_error naming the file and what is wrong
    /// (missing, unreadable, not Ogg Vorbis, more than two channels).
    explicit VorbisDecoder(const std::filesystem::path& path);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    /// Decodes up to `frames` frames into `out` (room for frames * Channels() samples); returns the frames
    /// written, 0 at the end of the file.
    int Read(std::int16_t* out, int frames);
    /// Goes back to the first frame. Throws std::runtime_error when the file cannot be sought.
    void Rewind();
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels; }
    /// Frames per second.
    int SampleRate() const { return sampleRate; }
    /// Frames in the whole file, as its last page says (0 when it does not say).
    std::uint64_t LengthFrames() const { return lengthFrames; }
    /// The file that is read.
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    stb_vorbis* vorbis = nullptr;
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t lengthFrames = 0;
};

} // namespace Engine
