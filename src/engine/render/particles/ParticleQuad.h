#pragma once
// One particle as the renderer draws it: a camera-facing square. The particle simulation fills these;
// the renderer reads them once per frame.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine
{

/// A camera-facing particle square.
struct ParticleQuad
{
    Vec3 position;  ///< world centre, metres
    float size;     ///< edge length, metres
    Color color;    ///< tint with straight alpha
    float rotation; ///< turn in the screen plane, degrees
};

/// Where the renderer gets the particles to draw.
class IParticleSource
{
public:
    virtual ~IParticleSource() = default;
    /// The particles alive now; read during the render phase.
    virtual const std::vector<ParticleQuad>& Quads() const = 0;
};

} // namespace Engine
