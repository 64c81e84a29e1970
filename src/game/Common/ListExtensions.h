#pragma once
// Random choices over lists, on the run's shared random source.

#include "engine/core/Random.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tarvik::Common
{

struct ListExtensions
{
    /// The shared generator of these operations (the run's one random source).
    static Engine::Random& Rng() { return Engine::Random::Shared(); }

    /// min(elementsCount, totalCount) distinct indices of 0..totalCount-1 in drawing order;
    /// empty when elementsCount <= 0.
    static std::vector<std::int32_t> GetRandomElements(std::int32_t totalCount, std::int32_t elementsCount);

    /// Fisher-Yates from the back: while n > 1: k = random 0..n-1; n = n-1; swap elements k and n.
    template <typename T> static void Shuffle(std::vector<T>& list)
    {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1)
        {
            const std::int32_t k = Rng().Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace Tarvik::Common
