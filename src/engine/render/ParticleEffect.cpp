#include "engine/render/ParticleEffect.h"

#include <algorithm>

namespace Engine
{
namespace
{

std::vector<ParticleEffect*>& RunningEffects()
{
    static std::vector<ParticleEffect*> running;
    return running;
}

void Leave(ParticleEffect* effect)
{
    auto& running = RunningEffects();
    running.erase(std::remove(running.begin(), running.end(), effect), running.end());
}

} // namespace

const std::vector<ParticleEffect*>& ParticleEffect::Running()
{
    return RunningEffects();
}

ParticleEffect::~ParticleEffect()
{
    Leave(this);
}

void ParticleEffect::OnEnable()
{
    RunningEffects().push_back(this);
}

void ParticleEffect::OnDisable()
{
    Leave(this);
}

} // namespace Engine
