/*
 * Keeps enabled world badges on a list held by the scene. OnDisable resets the list pointer after
 * leaving, so the destructor does not leave a second time.
 */
#include "engine/render/WorldBadge.h"

#include "engine/core/Scene.h"

namespace Engine
{

const std::vector<WorldBadge*>& WorldBadge::Running(Scene& scene)
{
    return scene.Running<WorldBadge>().All();
}

WorldBadge::~WorldBadge()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
    }
}

void WorldBadge::OnEnable()
{
    runningList = &GetScene().Running<WorldBadge>();
    runningList->Join(this);
}

void WorldBadge::OnDisable()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
        runningList = nullptr;
    }
}

} // namespace Engine
