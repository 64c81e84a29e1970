#pragma once
// Test signals and measurements for audio tests.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace AudioSignals
{

/// A sine tone as 16-bit mono samples; amplitude in 0..1 of full scale.
inline std::vector<std::int16_t> Sine(double hz, double seconds, int rate, double amplitude)
{
    const auto count = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    }
    return samples;
}

/// A constant level as 16-bit mono samples; level in -1..1 of full scale.
inline std::vector<std::int16_t> Constant(double level, double seconds, int rate)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate),
                                     static_cast<std::int16_t>(std::lround(level * 32768.0)));
}

/// One channel of interleaved samples.
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int index)
{
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(index); i < interleaved.size(); i += channels)
    {
        out.push_back(interleaved[i]);
    }
    return out;
}

inline double Rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (const float s : samples)
    {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double Mean(const std::vector<float>& samples)
{
    double sum = 0;
    for (const float s : samples)
    {
        sum += s;
    }
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

/// Frequency in Hz from the zero-crossing rate (two crossings per period).
inline double ZeroCrossingHz(const std::vector<float>& samples, int rate)
{
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
    {
        if ((samples[i - 1] >= 0) != (samples[i] >= 0))
        {
            ++crossings;
        }
    }
    const double seconds = static_cast<double>(samples.size()) / rate;
    return crossings / (2.0 * seconds);
}

} // namespace AudioSignals
