#include "game/Core/Billboard.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvik::Core
{

void Billboard::OnEnable()
{
    if (!referenceCamera)
    {
        referenceCamera = Engine::Camera::Main(GetScene());
    }
}

void Billboard::LateUpdate()
{
    // Only what is drawn needs to face the camera.
    const Engine::Camera* camera = referenceCamera.Get();
    if (!camera || !GetScene().Viewed())
    {
        return;
    }
    const Engine::Quat q = camera->GetTransform().Rotation();
    Engine::Transform& transform = GetTransform();
    const Engine::Vec3 facing = q * Engine::Vec3(0, 0, reverseFace ? 1.0f : -1.0f);
    transform.LookAt(transform.Position() + facing, q * Engine::Math::UP);
}

} // namespace Tarvik::Core
