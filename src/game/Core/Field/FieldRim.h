#pragma once
// The bright rim that marks the field's edge: four bars just outside the outermost tiles, their tops a
// little under the tiles' tops and without colliders, so they read as the edge from the camera but a car
// that crosses them still falls. The bars are laid out from the field's configuration (tiles a row, their
// radius and resting height), so a field of any size gets its rim.

#include "engine/core/Math.h"

#include <array>
#include <string>

namespace Engine
{
class Scene;
class SceneObject;
} // namespace Engine

namespace Tarvik::Configuration
{
class GameFieldConfig;
}

namespace Tarvik::Core
{

/// Where the rim's bars go, and the objects built from it.
struct FieldRim
{
    /// The template of one bar: a unit box the rim scales to each bar's size.
    static constexpr const char* BAR_TEMPLATE = "FieldRimBar";
    /// Across a bar, world units.
    static constexpr float WIDTH = 0.6f;
    /// Height of a bar, world units.
    static constexpr float THICKNESS = 0.3f;
    /// Between the tiles' outer edge and a bar, world units.
    static constexpr float GAP = 0.15f;
    /// How far the bars' tops lie under the tiles' tops, world units.
    static constexpr float DROP = 0.05f;

    /// One bar: its name, centre and size in world units.
    struct Bar
    {
        std::string name;
        Engine::Vec3 centre{0.0f};
        Engine::Vec3 size{0.0f};
    };

    /// The field's tiles seen from above: the smallest box around all of them, world units.
    struct Extent
    {
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    };

    /// The box around the tiles of the configured field.
    static Extent TilesExtent(const Configuration::GameFieldConfig& field);
    /// The four bars (left, right, back, front) around the configured field; the long bars along the depth
    /// run past the corners so the rim closes.
    static std::array<Bar, 4> Layout(const Configuration::GameFieldConfig& field);
    /// Builds the rim under a new root object "FieldRim" from BAR_TEMPLATE, which must exist; returns the
    /// root.
    static Engine::SceneObject& Build(Engine::Scene& scene, const Configuration::GameFieldConfig& field);
};

} // namespace Tarvik::Core
