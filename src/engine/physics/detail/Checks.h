#pragma once
// Argument checks shared by the world's calls; each throws with a message naming the argument.

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::detail
{

/// Throws std::invalid_argument unless every component is finite.
inline void RequireFinite(const glm::vec3& v, const char* what)
{
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    {
        throw std::invalid_argument(std::string("[Physics] ") + what + " must be finite");
    }
}

/// The rotation normalised; throws std::invalid_argument for a zero or non-finite quaternion.
inline glm::quat RequireRotation(const glm::quat& q, const char* what)
{
    const float length = glm::length(q);
    if (!std::isfinite(length) || length < 1e-6f)
    {
        throw std::invalid_argument(std::string("[Physics] ") + what +
                                    " must be a non-zero finite quaternion");
    }
    return q / length;
}

/// Throws std::out_of_range unless the layer is 0 .. PHYSICS_LAYER_COUNT - 1.
inline void RequireLayer(int layer)
{
    if (layer < 0 || layer >= PHYSICS_LAYER_COUNT)
    {
        throw std::out_of_range("[Physics] layer must be 0.." + std::to_string(PHYSICS_LAYER_COUNT - 1));
    }
}

/// Throws std::out_of_range unless lowest <= value <= highest (and finite).
inline void RequireRange(float value, float lowest, float highest, const char* what)
{
    if (!std::isfinite(value) || value < lowest || value > highest)
    {
        throw std::out_of_range(std::string("[Physics] ") + what + " is out of range");
    }
}

/// Throws std::out_of_range unless the value is finite and > 0.
inline void RequirePositive(float value, const char* what)
{
    if (!std::isfinite(value) || value <= 0.0f)
    {
        throw std::out_of_range(std::string("[Physics] ") + what + " must be > 0");
    }
}

} // namespace Engine::detail
