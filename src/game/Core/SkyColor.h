#pragma once
// The sky of a level block's environment: when the environment is enabled (OnEnable), the main camera
// clears the screen with this colour.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Tarvik::Core
{

/// The sky colour component of an environment template.
class SkyColor : public Engine::Component
{
public:
    /// A sky of this colour.
    explicit SkyColor(const Engine::Color& color) : color(color) {}

    /// The sky's colour.
    const Engine::Color& Color() const { return color; }

protected:
    /// Gives the main camera this sky; nothing without a camera.
    void OnEnable() override;

private:
    Engine::Color color;
};

} // namespace Tarvik::Core
