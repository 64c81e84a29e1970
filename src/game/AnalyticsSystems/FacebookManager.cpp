/*
 * Treats creation and resume alike: a platform that is already initialised is told of the
 * activation at once, any other is initialised first and told from InitCallback.
 */
#include "game/AnalyticsSystems/FacebookManager.h"

#include "engine/core/Scene.h"
#include "sdk/analytics/SocialPlatform.h"

#include <spdlog/spdlog.h>

namespace Tarvik::AnalyticsSystems
{

void FacebookManager::Awake()
{
    if (platform.IsInitialized())
    {
        platform.ActivateApp();
        return;
    }
    // Both lambdas capture this, so the component must still exist when the platform calls them.
    platform.Init([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookManager::OnApplicationPause(bool paused)
{
    if (paused)
    {
        return;
    }
    if (platform.IsInitialized())
    {
        platform.ActivateApp();
        return;
    }
    platform.Init([this] { InitCallback(); });
}

void FacebookManager::InitCallback()
{
    // The callback receives no result, so the platform is asked again; after a failure the next
    // resume tries anew.
    if (platform.IsInitialized())
    {
        platform.ActivateApp();
        return;
    }
    spdlog::info("[Social] failed to initialise the social platform");
}

void FacebookManager::OnHideGame(bool isGameShown)
{
    // The platform's own screens cover the game; the match must not go on behind them.
    GetScene().GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

} // namespace Tarvik::AnalyticsSystems
