#pragma once
// Template component kinds of the cars (paths are objects inside the instance; "." is the root):
//   { "type": "Car", "viewRoot": "ViewRoot", "triggerCollider": "TriggerCapsule",
//     "rigidbodyCollider": "BodyCapsule", "carView": "ViewRoot/CarSkinPlaceholder", "rigidBody": ".",
//     "glovesRadialBar": "GlovesRadialBar", "rocketRadialBar": "RocketRadialBar" }
//   { "type": "BotCar", ...the Car fields..., "carName": "NameLabel" }
//   { "type": "CarView", "multiplicationScale": 1, "multiplicationColliders": 1,
//     "reverseWheelsRotation": false, "carBodyMesh": "Body", "wheels": ["WheelFL", "WheelFR"],
//     "spinningWheels": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"], "trailPositions": ["TrailL", "TrailR"]
//     }
//   { "type": "Billboard", "reverseFace": false }
// The two radial bars are optional in the Car fields.

namespace Tarvik::Core::Cars
{

/// Registers "Car", "BotCar", "CarView" and "Billboard" with the template component types. Call once at
/// start-up.
void RegisterCarsComponentTypes();

} // namespace Tarvik::Core::Cars
