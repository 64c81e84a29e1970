#pragma once
// Template component kinds of the physics layer:
//   { "type": "RigidBody", "mass": 1, "isKinematic": false, "useGravity": true, "drag": 0,
//     "angularDrag": 0.05, "freezeRotation": [false, false, false] }            (all optional)
//   { "type": "Collider", "shape": "Capsule", "radius": 0.5, "height": 1.6, "axis": 2,
//     "center": [0, 0, 0], "isTrigger": false, "friction": 0.5, "restitution": 0 }
// Collider shapes: "Capsule" (radius, height = total height, axis 0/1/2), "Sphere" (radius),
// "Box" (size: full extents), "HexagonPrism" (radius corner to centre, height), "ConvexHull" (points).

namespace Engine
{

/// Registers "RigidBody" and "Collider" with the template component types. Call once at start-up.
void RegisterPhysicsComponentTypes();

} // namespace Engine
