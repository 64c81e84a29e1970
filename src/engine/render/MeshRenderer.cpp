/*
 * Keeps enabled mesh renderers on a list held by their scene. The stored list pointer marks
 * membership, so OnDisable or the destructor takes a renderer off, not both.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"

namespace Engine
{

const std::vector<MeshRenderer*>& MeshRenderer::Running(Scene& scene)
{
    return scene.Running<MeshRenderer>().All();
}

MeshRenderer::~MeshRenderer()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
    }
}

void MeshRenderer::OnEnable()
{
    runningList = &GetScene().Running<MeshRenderer>();
    runningList->Join(this);
}

void MeshRenderer::OnDisable()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
        runningList = nullptr;
    }
}

} // namespace Engine
