#pragma once
// Shared liveness flag of scene objects and components, read by weak handles.

namespace Engine
{

/// Cleared when its scene object or component is destroyed.
struct Lifetime
{
    bool alive = true;
};

} // namespace Engine
