#pragma once
// An axis-aligned rectangle of the interface, in canvas units (x right, y up).

#include "engine/core/Math.h"

namespace Engine::UI
{

/// A rectangle given by its bottom-left corner and its size; a negative size (a mirrored scale) still
/// covers the span between its corners.
struct Rect
{
    Vec2 min{0, 0};  ///< bottom-left corner, canvas units
    Vec2 size{0, 0}; ///< width and height, canvas units

    /// The corner opposite min.
    Vec2 Max() const { return min + size; }
    /// The middle point.
    Vec2 Center() const { return min + size * 0.5f; }
    /// True when the point lies inside or on the border.
    bool Contains(Vec2 point) const
    {
        const Vec2 lo = glm::min(min, Max());
        const Vec2 hi = glm::max(min, Max());
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Engine::UI
