/*
 * Finds the other collider's scene object; the collider pointer must be set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Engine
{

SceneObject& Collision::GetSceneObject() const
{
    return collider->GetSceneObject();
}

} // namespace Engine
