#pragma once
// Starts the social platform's SDK and reports every activation of the app to it; while the platform's
// own screens cover the game, the game stands still.

#include "engine/core/Component.h"

namespace Sdk::Analytics
{
class SocialPlatform;
}

namespace Tarvik::AnalyticsSystems
{

/// The social platform's component in the scene.
class FacebookManager : public Engine::Component
{
public:
    /// Over platform (not owned; it must outlive the component).
    explicit FacebookManager(Sdk::Analytics::SocialPlatform& platform) : platform(platform) {}

    /// Reports an activation, or initialises the platform first.
    void Awake() override;
    /// On resume the same as at creation (the initialisation passes no hide callback); a pause does nothing.
    void OnApplicationPause(bool paused) override;

private:
    void InitCallback();
    void OnHideGame(bool isGameShown);

    Sdk::Analytics::SocialPlatform& platform;
};

} // namespace Tarvik::AnalyticsSystems
