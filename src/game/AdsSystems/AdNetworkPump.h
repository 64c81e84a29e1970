#pragma once
// Advances the local ad network once a frame on the unscaled clock, so that its loads answer and its
// videos run while the game's clock is paused under a full-screen ad. Added to the scene by the wiring.

#include "engine/core/Scene.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace Tarvik::AdsSystems
{

class AdNetworkPump final : public Engine::ISceneSystem
{
public:
    /// Pumps network (not owned) with the frames of scene, for as long as this object lives.
    AdNetworkPump(Engine::Scene& scene, Sdk::Ads::LocalAdNetwork& network) : scene(scene), network(network)
    {
        scene.AddSystem(*this);
    }
    ~AdNetworkPump() override { scene.RemoveSystem(*this); }
    AdNetworkPump(const AdNetworkPump&) = delete;
    AdNetworkPump& operator=(const AdNetworkPump&) = delete;

    void FramePump() override { network.Update(scene.GetTime().UnscaledDeltaTime()); }

private:
    Engine::Scene& scene;
    Sdk::Ads::LocalAdNetwork& network;
};

} // namespace Tarvik::AdsSystems
