#pragma once
// The size and density of the game's window, and the part of it safe from notches and rounded corners.

#include <glm/vec2.hpp>

namespace Engine
{

/// A rectangle in window units, origin at the top-left corner, y down.
struct DisplayRect
{
    float x = 0; ///< left edge, window units
    float y = 0; ///< top edge, window units
    float w = 0; ///< width, window units
    float h = 0; ///< height, window units

    bool operator==(const DisplayRect&) const = default;
};

/// Window metrics, refreshed from SDL by RefreshDisplayFromSdl (engine) or set directly by tests.
/// All zero until first set.
class Display
{
public:
    /// Window size, window units (what pointer positions use).
    glm::vec2 Size() const { return size; }
    /// Drawable size, pixels (what rendering uses); larger than Size() on high-density screens.
    glm::ivec2 DrawableSize() const { return drawableSize; }
    /// Pixels per window unit (1 when the size is not known yet).
    float PixelRatio() const;
    /// Dots per inch of the screen; 0 when unknown.
    float Dpi() const { return dpi; }
    /// The area clear of notches and system bars, window units; the whole window on desktop.
    DisplayRect SafeArea() const { return safeArea; }

    /// Sets every metric. Throws std::out_of_range for negative or non-finite values or a safe area
    /// outside the window.
    void Set(glm::vec2 size, glm::ivec2 drawableSize, float dpi, DisplayRect safeArea);
    /// Sets metrics for a test: the drawable size equals the window size.
    void SetForTests(glm::vec2 size, float dpi, DisplayRect safeArea);

private:
    glm::vec2 size{0, 0};
    glm::ivec2 drawableSize{0, 0};
    float dpi = 0;
    DisplayRect safeArea;
};

} // namespace Engine
