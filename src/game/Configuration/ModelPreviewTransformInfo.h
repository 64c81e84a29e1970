#pragma once
// How a car model is posed when it is shown in a preview window.

#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <tuple>

namespace Tarvik::Configuration
{

/// A preview pose: the model is moved by Offset() in world space and scaled uniformly by Scale().
class ModelPreviewTransformInfo
{
public:
    /// A pose without editor data: scale 1, no offset.
    ModelPreviewTransformInfo() = default;

    /// Uniform scale of the model.
    float Scale() const { return scale; }
    /// World-space offset of the model, world units.
    const Engine::Vec3& Offset() const { return offset; }

private:
    friend class ConfigReader;
    float scale = 1.0f;
    Engine::Vec3 offset{0.0f};

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("scale", &ModelPreviewTransformInfo::scale, Optional{}),
        Field("offset", &ModelPreviewTransformInfo::offset),
    };
};

} // namespace Tarvik::Configuration
