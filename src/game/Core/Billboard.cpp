/*
 * Turns the object by the camera's rotation alone, so its position on screen does not affect the
 * angle.
 */
#include "game/Core/Billboard.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvik::Core
{

Engine::Camera* Billboard::ReferenceCamera() const
{
    if (!referenceCamera && !lookedForCamera)
    {
        // Set even if the lookup finds nothing, so a scene without a main camera is not searched
        // every frame.
        lookedForCamera = true;
        referenceCamera = Engine::Camera::Main(GetScene());
    }
    return referenceCamera.Get();
}

void Billboard::OnEnable()
{
    lookedForCamera = false;
}

void Billboard::LateUpdate()
{
    // Only what is drawn needs to face the camera.
    if (!GetScene().Viewed())
    {
        return;
    }
    const Engine::Camera* camera = ReferenceCamera();
    if (!camera)
    {
        return;
    }
    const Engine::Quat q = camera->GetTransform().Rotation();
    Engine::Transform& transform = GetTransform();
    // For an unrotated camera this is (0, 0, -1), or (0, 0, 1) with reverseFace.
    const Engine::Vec3 facing = q * Engine::Vec3(0, 0, reverseFace ? 1.0f : -1.0f);
    transform.LookAt(transform.Position() + facing, q * Engine::Math::UP);
}

} // namespace Tarvik::Core
