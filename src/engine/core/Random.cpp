/*
 * Turns one 64-bit seed into a repeatable stream of draws. Seeding expands the seed into four
 * state words, which NextBits returns a mix of and then advances. Integer and float draws all
 * consume that one stream, so adding or reordering a call shifts every later result.
 */
#include "engine/core/Random.h"

#include "engine/core/Installed.h"

#include <chrono>

namespace Engine
{

namespace
{
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k)
{
    // k must stay within 1..63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
} // namespace

Random::Random()
{
    Seed(ClockSeed());
}
Random::Random(std::uint64_t seedValue)
{
    Seed(seedValue);
}

void Random::Seed(std::uint64_t seedValue)
{
    seed = seedValue;
    std::uint64_t x = seedValue;
    // SplitMix moves x on each time, so the words differ and even seed 0 avoids the all-zero
    // state, which would yield only zeros.
    for (auto& s : state)
    {
        s = SplitMix(x);
    }
}

std::uint64_t Random::NextBits()
{
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range consumes no draw and keeps span above zero for the modulo.
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit)
    {
        bits = NextBits();
    }
    // Range(-2, 3) has span 5, so remainders 0..4 map to -2..2.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Shared()
{
    return Installed<Random>::Require();
}

std::uint64_t Random::ClockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace Engine
