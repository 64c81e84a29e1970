#pragma once
// Keeps interface roots inside the part of the screen that notches and rounded corners leave free.

#include "engine/core/Math.h"

namespace Engine::UI
{

class RectTransform;

/// The free part of the screen in pixels, y up from the bottom-left corner (as platforms report it).
struct SafeAreaRect
{
    Vec2 position{0, 0}; ///< bottom-left corner, pixels
    Vec2 size{0, 0};     ///< width and height, pixels
};

/// Sets the rectangle's anchors to the safe area as fractions of the screen: anchorMin = position /
/// screenSize, anchorMax = (position + size) / screenSize, clamped to 0..1. Give the rectangle zero
/// sizeDelta and anchoredPosition to fill the safe area exactly. std::out_of_range for a screen size
/// that is not above zero, std::invalid_argument for a negative or non-finite safe area.
void ApplySafeArea(RectTransform& rect, const SafeAreaRect& safeArea, Vec2 screenSize);

} // namespace Engine::UI
