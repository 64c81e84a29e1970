#pragma once
// What bot driving asks the field: its size in tiles, and whether a resting tile is surely under a point.

#include "engine/core/Math.h"

#include <cstdint>

namespace Tarvik::Core
{

/// Gives the size of the current field; it never changes during a match.
class IFieldSizeProvider
{
public:
    virtual ~IFieldSizeProvider() = default;

    /// Tiles per row and number of rows.
    virtual std::int32_t CurrentFieldSize() const = 0;
    /// True when a ray from origin straight down over depth metres surely hits a resting tile; false when
    /// not sure (then the caller casts the ray). A field that cannot tell is never sure.
    virtual bool SurelyOverRestingTile(const Engine::Vec3& origin, float depth) const
    {
        (void)origin;
        (void)depth;
        return false;
    }
};

} // namespace Tarvik::Core
