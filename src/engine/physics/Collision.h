#pragma once
// What a component is told about a contact that began: the other collider and the touching points,
// with normals pointing from the other collider towards the receiver.

#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace Engine
{

class Collider;
class RigidBody;
class SceneObject;

/// One contact that began in the last physics step, as the receiving object sees it.
struct Collision
{
    Collider* collider = nullptr;       ///< the other collider
    RigidBody* rigidbody = nullptr;     ///< the other collider's body, or null for a static collider
    std::vector<ContactPoint> contacts; ///< at least one; normal points towards the receiver

    /// The other collider's scene object.
    SceneObject& GetSceneObject() const;
    /// The first contact point.
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

} // namespace Engine
