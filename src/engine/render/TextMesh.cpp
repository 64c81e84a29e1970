/*
 * Puts each text label on its scene's running list when enabled and takes it off when disabled, or
 * in the destructor if it is still listed then.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Scene.h"

namespace Engine
{

const std::vector<TextMesh*>& TextMesh::Running(Scene& scene)
{
    return scene.Running<TextMesh>().All();
}

TextMesh::~TextMesh()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
    }
}

void TextMesh::OnEnable()
{
    runningList = &GetScene().Running<TextMesh>();
    runningList->Join(this);
}

void TextMesh::OnDisable()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
        runningList = nullptr;
    }
}

} // namespace Engine
