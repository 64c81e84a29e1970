/*
 * Draws distinct indices by removing each drawn one from a pool, stopping when enough are drawn or
 * the pool is empty.
 */
#include "game/Common/ListExtensions.h"

namespace Tarvik::Common
{

std::vector<std::int32_t> ListExtensions::GetRandomElements(std::int32_t totalCount,
                                                            std::int32_t elementsCount)
{
    std::vector<std::int32_t> pool;
    for (std::int32_t i = 0; i < totalCount; ++i)
    {
        pool.push_back(i);
    }
    std::vector<std::int32_t> result;
    for (std::int32_t drawn = 0; drawn < elementsCount && !pool.empty(); ++drawn)
    {
        // From 0 1 2 3, position 1 draws 1; position 1 again then draws 2.
        const std::int32_t i = Rng().Range(0, static_cast<std::int32_t>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return result;
}

} // namespace Tarvik::Common
