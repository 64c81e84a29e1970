/*
 * Converts between RIFF WAVE bytes in memory and interleaved 16-bit samples. Decoding walks the
 * chunks in file order: the fmt chunk is checked and kept as a Format, and the first data chunk
 * after it is converted and returned, so whatever follows is not read. Encoding checks its
 * arguments, then writes a fixed 44-byte header and the samples. Numbers are put together and
 * taken apart byte by byte as little-endian, so the result does not depend on the machine's byte
 * order or on alignment.
 */
#include "engine/audio/WavCodec.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr std::size_t RIFF_HEADER_SIZE = 12;
constexpr std::size_t CHUNK_HEADER_SIZE = 8;
constexpr std::size_t FMT_MIN_SIZE = 16;
constexpr std::size_t FMT_EXTENSIBLE_MIN_SIZE = 40;

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

void WriteTag(std::vector<std::uint8_t>& out, const char* tag)
{
    // Copies exactly four characters, so the tag must have at least four and its terminator is not
    // written.
    out.insert(out.end(), tag, tag + 4);
}

[[noreturn]] void Fail(const std::string& label, const std::string& what)
{
    throw std::runtime_error("WAV '" + label + "': " + what);
}

struct Format
{
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    int bitsPerSample = 0;
};

// Checks the size before reading, so the caller only has to make sure that size bytes really
// follow body. A Format that is returned has 1 or 2 channels, 8 or 16 bits, a rate that fits a
// positive int and a block align that is not zero.
Format ParseFormat(const std::uint8_t* body, std::uint32_t size, const std::string& label)
{
    if (size < FMT_MIN_SIZE)
    {
        Fail(label, "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
    }
    Format f;
    f.tag = ReadU16(body);
    f.channels = ReadU16(body + 2);
    f.sampleRate = ReadU32(body + 4);
    f.blockAlign = ReadU16(body + 12);
    f.bitsPerSample = ReadU16(body + 14);
    if (f.tag == FORMAT_EXTENSIBLE)
    {
        // The extensible header carries the real format in the first two bytes of its sub-format GUID.
        if (size < FMT_EXTENSIBLE_MIN_SIZE)
        {
            Fail(label, "extensible fmt chunk is too short");
        }
        // Replacing the tag lets the PCM check below serve both header forms.
        f.tag = ReadU16(body + 24);
    }
    if (f.tag != FORMAT_PCM)
    {
        Fail(label, "format " + std::to_string(f.tag) + " is not integer PCM (only PCM is supported)");
    }
    if (f.channels != 1 && f.channels != 2)
    {
        Fail(label, std::to_string(f.channels) + " channels (only mono or stereo is supported)");
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
    {
        Fail(label, std::to_string(f.bitsPerSample) + " bits per sample (only 8 or 16 is supported)");
    }
    if (f.sampleRate == 0 || f.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    {
        Fail(label, "sample rate " + std::to_string(f.sampleRate) + " is not valid");
    }
    // Requires tightly packed frames: 16-bit stereo must say 2 * 16 / 8 = 4. DecodeWav divides by
    // this value, and the check also rules out zero.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
    {
        Fail(label, "block align " + std::to_string(f.blockAlign) + " does not match " +
                        std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) +
                        " bits");
    }
    return f;
}

std::vector<std::int16_t> ConvertSamples(const std::uint8_t* data, std::size_t size, const Format& f)
{
    std::vector<std::int16_t> samples;
    if (f.bitsPerSample == 8)
    {
        // 8-bit WAV samples are unsigned with 128 as silence.
        samples.resize(size);
        for (std::size_t i = 0; i < size; ++i)
        {
            // Moves silence to 0 and scales to the 16-bit range: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
        }
    }
    else
    {
        samples.resize(size / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            // The cast reads the 16 bits as a signed number, so 0xFFFF becomes -1.
            samples[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
        }
    }
    return samples;
}

} // namespace

PcmData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& label)
{
    if (bytes.size() < RIFF_HEADER_SIZE || std::memcmp(bytes.data(), "RIFF", 4) != 0)
    {
        Fail(label, "not a RIFF file");
    }
    if (std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        Fail(label, "RIFF file is not WAVE audio");
    }
    bool haveFormat = false;
    Format format;
    std::size_t pos = RIFF_HEADER_SIZE;
    // Runs only while a whole chunk header is left, which keeps the header reads and the
    // subtraction for remaining in bounds. Fewer than 8 trailing bytes are ignored.
    while (pos + CHUNK_HEADER_SIZE <= bytes.size())
    {
        const std::uint8_t* header = bytes.data() + pos;
        const std::string id(reinterpret_cast<const char*>(header), 4);
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t bodyStart = pos + CHUNK_HEADER_SIZE;
        const std::size_t remaining = bytes.size() - bodyStart;
        if (id == "fmt ")
        {
            // The size comes from the file, so it is compared with what remains before the body is
            // touched.
            if (size > remaining)
            {
                Fail(label, "fmt chunk is truncated");
            }
            format = ParseFormat(bytes.data() + bodyStart, size, label);
            haveFormat = true;
        }
        else if (id == "data")
        {
            if (!haveFormat)
            {
                Fail(label, "data chunk comes before the fmt chunk");
            }
            if (size > remaining)
            {
                Fail(label, "data chunk says " + std::to_string(size) + " bytes but only " +
                                std::to_string(remaining) + " remain (file truncated)");
            }
            // The division relies on haveFormat, since a default Format has a block align of 0. A
            // size of 0 passes and gives empty samples.
            if (size % format.blockAlign != 0)
            {
                Fail(label, "data chunk of " + std::to_string(size) +
                                " bytes does not hold whole frames of " + std::to_string(format.blockAlign) +
                                " bytes");
            }
            PcmData pcm;
            pcm.samples = ConvertSamples(bytes.data() + bodyStart, size, format);
            pcm.channels = format.channels;
            pcm.sampleRate = static_cast<int>(format.sampleRate);
            return pcm;
        }
        // Chunks are padded to an even length.
        const std::size_t advance = CHUNK_HEADER_SIZE + static_cast<std::size_t>(size) + (size & 1u);
        // Comparing with the bytes left, not with pos + advance, avoids overflow, and pos never
        // passes the end. A skipped chunk that runs past the end stops the walk, which then fails
        // below because no data chunk was reached.
        if (advance > bytes.size() - pos)
        {
            break;
        }
        pos += advance;
    }
    Fail(label, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels)
{
    if (sampleRate < 1)
    {
        throw std::out_of_range("EncodeWav: sample rate " + std::to_string(sampleRate) + " is below 1");
    }
    if (channels != 1 && channels != 2)
    {
        throw std::out_of_range("EncodeWav: " + std::to_string(channels) + " channels (use 1 or 2)");
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
    {
        throw std::invalid_argument("EncodeWav: " + std::to_string(samples.size()) +
                                    " samples do not fill whole frames of " + std::to_string(channels));
    }
    const std::size_t dataSize = samples.size() * 2;
    // The RIFF size field is 32 bits and counts 36 header bytes besides the samples, so that sum
    // has to fit.
    if (dataSize > std::numeric_limits<std::uint32_t>::max() - 36)
    {
        throw std::invalid_argument("EncodeWav: too many samples for one WAV file");
    }
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    WriteTag(out, "RIFF");
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk with its header and 8
    // for the data header, then the samples.
    WriteU32(out, static_cast<std::uint32_t>(36 + dataSize));
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    WriteU32(out, 16);
    WriteU16(out, FORMAT_PCM);
    WriteU16(out, static_cast<std::uint16_t>(channels));
    WriteU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    WriteU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    WriteU16(out, blockAlign);
    WriteU16(out, 16);
    WriteTag(out, "data");
    // Two bytes per sample make this size even, so no padding byte is needed after the data.
    WriteU32(out, static_cast<std::uint32_t>(dataSize));
    for (const std::int16_t s : samples)
    {
        WriteU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

} // namespace Engine
