#include "engine/render/ParticleEffect.h"

#include "engine/core/RunningList.h"

namespace Engine
{

const std::vector<ParticleEffect*>& ParticleEffect::Running()
{
    return RunningList<ParticleEffect>::All();
}

ParticleEffect::~ParticleEffect()
{
    RunningList<ParticleEffect>::Leave(this);
}

void ParticleEffect::OnEnable()
{
    RunningList<ParticleEffect>::Join(this);
}

void ParticleEffect::OnDisable()
{
    RunningList<ParticleEffect>::Leave(this);
}

} // namespace Engine
