#pragma once
// The nine places a text or a layout's children can sit in their box.

#include "engine/core/Math.h"

namespace Engine::UI
{

/// Where content sits inside its box: vertical place first, then horizontal.
enum class Alignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Fractions of the free space before the content: x from the left edge, y from the TOP edge (each 0,
/// 0.5 or 1), e.g. MiddleRight gives (1, 0.5).
inline Vec2 AlignmentFractions(Alignment alignment)
{
    const int index = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

} // namespace Engine::UI
