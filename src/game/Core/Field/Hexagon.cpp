/*
 * Holds one tile's state and switches its look between the shared material and its own instance.
 * Awake has to capture the shared material before the tile is coloured, because ResetMaterial
 * hands that one back.
 */
#include "game/Core/Field/Hexagon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core
{

Hexagon::Hexagon(Engine::Ref<Engine::SceneObject> rendererObject) : rendererObject(std::move(rendererObject))
{
}

void Hexagon::SetState(HexagonState value)
{
    state = value;
    // Stamped on every call, even when the state stays the same.
    stateStep = GetTime().PhysicsStepCount();
}

void Hexagon::Awake()
{
    Engine::SceneObject* holder = rendererObject ? rendererObject.Get() : &GetSceneObject();
    renderer = holder->GetComponent<Engine::MeshRenderer>();
    if (!renderer)
    {
        spdlog::error("[Field] Tile '{}' has no MeshRenderer on '{}'; its colour change is not shown",
                      GetSceneObject().Name(), holder->Name());
        // sharedMaterial stays null on this path; Material and ResetMaterial check the renderer
        // and use the fallback.
        return;
    }
    sharedMaterial = renderer->SharedMaterial();
    // A tile's colour change gets its own material mid-match; its storage is made with the field.
    renderer->ReserveMaterialInstance();
}

Engine::Material& Hexagon::Material()
{
    return renderer ? renderer->GetMaterial() : fallbackMaterial;
}

void Hexagon::ResetMaterial()
{
    if (renderer)
    {
        renderer->SetSharedMaterial(sharedMaterial);
    }
    else
    {
        fallbackMaterial = Engine::Material{};
    }
}

} // namespace Tarvik::Core
