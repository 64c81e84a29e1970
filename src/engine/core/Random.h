#pragma once
// One seeded pseudo-random source per run. Every random draw of the game goes through Random::Shared(),
// the source the program's wiring installed, so a headless run with --seed repeats exactly on the same
// build.

#include <cstdint>

namespace Engine
{

/// A small, fast generator (xoshiro256**) with its own uniform draws, so that sequences do not
/// depend on the standard library's distributions.
class Random
{
public:
    /// Seeded from the clock.
    Random();
    explicit Random(std::uint64_t seed);

    /// Restarts the sequence from a seed.
    void Seed(std::uint64_t seed);
    /// The seed of the current sequence.
    std::uint64_t SeedValue() const { return seed; }

    /// Next raw 64 random bits.
    std::uint64_t NextBits();
    /// Integer in minInclusive .. maxExclusive - 1; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in minInclusive .. maxInclusive.
    float Range(float minInclusive, float maxInclusive);
    /// Float in 0..1 (both included).
    float Value();

    /// The run's source: the one installed through Installed<Random> (std::logic_error when none is).
    static Random& Shared();
    /// A seed taken from the clock.
    static std::uint64_t ClockSeed();

private:
    std::uint64_t state[4] = {};
    std::uint64_t seed = 0;
};

} // namespace Engine
