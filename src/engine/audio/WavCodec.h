#pragma once
// Reading and writing RIFF WAVE files with integer PCM samples.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// Decoded PCM audio: interleaved 16-bit samples.
struct PcmData
{
    std::vector<std::int16_t> samples; ///< interleaved, channels per frame
    int channels = 1;                  ///< 1 (mono) or 2 (stereo)
    int sampleRate = 0;                ///< frames per second
};

/// Decodes a RIFF WAVE file (PCM, 8 or 16 bits, mono or stereo, any rate); 8-bit samples are widened
/// to 16 bits. Throws std::runtime_error naming `label` and what is wrong.
PcmData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& label);

/// Encodes interleaved 16-bit samples as a RIFF WAVE file. Throws std::out_of_range for a sample rate
/// below 1 or a channel count other than 1 or 2, std::invalid_argument when the samples do not fill
/// whole frames.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels);

} // namespace Engine
