/*
 * Writes its colour on each enable and never restores the camera's earlier one.
 */
#include "game/Core/SkyColor.h"

#include "engine/render/Camera.h"

namespace Tarvik::Core
{

void SkyColor::OnEnable()
{
    if (Engine::Camera* camera = Engine::Camera::Main(GetScene()))
    {
        camera->SetClearColor(color);
    }
}

} // namespace Tarvik::Core
