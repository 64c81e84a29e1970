#include "game/Core/CarView.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvik::Core
{

Engine::MeshRenderer* CarView::CarBodyMesh() const
{
    // The renderer is looked up when asked: a template builds its components in tree order, so the body's
    // renderer does not exist yet when the skin's component is made.
    Engine::SceneObject* body = settings.carBodyMesh.Get();
    return body ? body->GetComponent<Engine::MeshRenderer>() : nullptr;
}

} // namespace Tarvik::Core
