/*
 * Streams an Ogg Vorbis file through one stb_vorbis handle, which the constructor opens and the
 * destructor closes. The constructor leaves the stream at the first frame, each Read continues
 * where the last one stopped, and Rewind starts over, so looping is a Rewind after Read returns 0.
 */
#include "engine/audio/VorbisDecoder.h"

// The decoder's code is in Debian's libstb; the header only declares it here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

std::string ErrorText(int code)
{
    switch (code)
    {
    case VORBIS_file_open_failure:
        return "cannot open the file";
    case VORBIS_outofmem:
        return "out of memory";
    case VORBIS_unexpected_eof:
        return "the file ends inside its headers";
    case VORBIS_invalid_first_page:
    case VORBIS_missing_capture_pattern:
        return "not an Ogg file";
    default:
        return "not a valid Ogg Vorbis file (error " + std::to_string(code) + ")";
    }
}

} // namespace

VorbisDecoder::VorbisDecoder(const std::filesystem::path& file) : path(file)
{
    int error = 0;
    vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (vorbis == nullptr)
    {
        throw std::runtime_error("Ogg Vorbis '" + path.string() + "': " + ErrorText(error));
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    channels = info.channels;
    sampleRate = static_cast<int>(info.sample_rate);
    if (channels != 1 && channels != 2)
    {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed by hand here.
        stb_vorbis_close(vorbis);
        throw std::runtime_error("Ogg Vorbis '" + path.string() + "': " + std::to_string(channels) +
                                 " channels (only mono or stereo is supported)");
    }
    lengthFrames = stb_vorbis_stream_length_in_samples(vorbis);
    // Finding the length seeks to the last page; start over from the first.
    Rewind();
}

VorbisDecoder::~VorbisDecoder()
{
    stb_vorbis_close(vorbis);
}

int VorbisDecoder::Read(std::int16_t* out, int frames)
{
    if (frames <= 0)
    {
        return 0;
    }
    // The library takes the room in single samples but returns frames: asking for 1024 stereo
    // frames passes 2048 and gives back at most 1024. Passing the file's own channel count keeps
    // its channel layout unchanged.
    return stb_vorbis_get_samples_short_interleaved(vorbis, channels, out, frames * channels);
}

void VorbisDecoder::Rewind()
{
    if (!stb_vorbis_seek_start(vorbis))
    {
        throw std::runtime_error("Ogg Vorbis '" + path.string() + "': cannot go back to the start");
    }
}

} // namespace Engine
