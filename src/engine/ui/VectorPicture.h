#pragma once
// A picture made of flat convex polygons, drawn by an Image instead of its sprite: the store's car
// pictures are built once from a car's model and shared by every image that shows that car.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine::UI
{

/// One convex polygon of a picture.
struct PicturePolygon
{
    std::vector<Vec2> points; ///< corners in order, unit box (0..1, y down)
    Color color;              ///< its colour; the image's colour tints it
};

/// Polygons drawn in order (the first at the back) inside the largest box of the aspect that fits the
/// image's rectangle.
struct VectorPicture
{
    std::vector<PicturePolygon> polygons; ///< back to front
    float aspect = 1;                     ///< width / height of the unit box as drawn, above zero
};

} // namespace Engine::UI
