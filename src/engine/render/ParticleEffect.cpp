/*
 * Lists each particle effect with its scene from enable to disable, which is how the simulator
 * finds it. Joining and leaving change neither the play state nor the play and clear counters.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/Scene.h"

namespace Engine
{

const std::vector<ParticleEffect*>& ParticleEffect::Running(Scene& scene)
{
    return scene.Running<ParticleEffect>().All();
}

ParticleEffect::~ParticleEffect()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
    }
}

void ParticleEffect::OnEnable()
{
    runningList = &GetScene().Running<ParticleEffect>();
    runningList->Join(this);
}

void ParticleEffect::OnDisable()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
        runningList = nullptr;
    }
}

} // namespace Engine
