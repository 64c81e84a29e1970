/*
 * Finds the camera to draw from by searching the root objects in order on each call, stopping at
 * the first match, with nothing cached.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine
{

Camera* Camera::Main(Scene& scene)
{
    for (SceneObject* root : scene.RootObjects())
    {
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
        {
            if (camera->IsActiveAndEnabled() && !camera->InterfaceOnly())
            {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace Engine
