#include "game/AnalyticsSystems/Analytics.h"

#include "engine/core/Installed.h"
#include "engine/storage/JsonRecord.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/Configuration/AdsExtensions.h"
#include "game/Model/Player.h"
#include "game/RemoteConfigurations/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tarvik::AnalyticsSystems
{
namespace
{

AnalyticsService& Service()
{
    return Engine::Installed<AnalyticsService>::Require();
}

} // namespace

bool Analytics::Enabled()
{
    return Service().enabled;
}

void Analytics::SetEnabled(bool value)
{
    Service().enabled = value;
}

void Analytics::ReportLevelStart(std::int32_t sessionMatchesCount, std::int32_t matchesCount,
                                 std::int32_t level)
{
    auto& parameters = Service().parameters;
    parameters[Params::MatchesCountSession] = sessionMatchesCount;
    parameters[Params::MatchesCountTotal] = matchesCount;
    parameters[Params::Level] = level;
    ReportEvent(Events::LevelStart, true);
}

void Analytics::ReportLevelFinish(std::int32_t sessionMatchesCount, std::int32_t matchesCount,
                                  std::int32_t place, std::int32_t time, std::int32_t level, bool usedGloves)
{
    auto& parameters = Service().parameters;
    parameters[Params::MatchesCountSession] = sessionMatchesCount;
    parameters[Params::MatchesCountTotal] = matchesCount;
    parameters[Params::Place] = place;
    parameters[Params::Time] = time;
    parameters[Params::Level] = level;
    parameters[Params::UsedGloves] = usedGloves;
    ReportEvent(Events::LevelFinish, true);
}

void Analytics::ReportAdsVideoAvailable(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                        AdsSystems::AdsType type)
{
    auto& parameters = Service().parameters;
    parameters[AdsParams::AdType] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(type));
    parameters[AdsParams::Placement] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(placement));
    parameters[AdsParams::Result] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(status));
    parameters[AdsParams::Connection] = Service().Connection().IsConnected();
    ReportEvent(Events::VideoAdsAvailable, false);
}

void Analytics::UpdateProfile(const Model::Player& player)
{
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    profile["matches_count"] = player.MatchesCount;
    profile["win_count"] = player.WinCount;
    profile["loose_count"] = player.LooseCount;
    // nearbyint in the default rounding mode rounds halves to even, as the profile wants.
    profile["win_rate"] = std::nearbyint(static_cast<double>(player.WinRate()) * 100.0) / 100.0;
    profile["cars_skins_count"] = player.OpenSkins.size();
    profile["cars_trails_count"] = player.OpenTrails.size();
    profile["coins"] = player.SoftMoney();
    profile["interstitials_watched"] = player.InterstitialsWatched;
    profile["battle_rewarded_videos_watched"] = player.BattleRewardedVideosWatched;
    profile["shop_rewarded_videos_watched"] = player.ShopRewardedVideosWatched;
    profile["level"] = player.CurrentLevel;
    profile["gloves_booster_count"] = player.GlovesCount;
    profile["shop_opened_count"] = player.ShopOpenCount;
    profile["sound_muted"] = player.MuteSound;
    profile["ab_test_group_name"] = RemoteConfigurations::RemoteConfig::Instance().GroupName;
    spdlog::info("[Analytics] profile {}", Engine::WriteJson(profile));
}

void Analytics::ReportError(const std::string& group, const std::string& message,
                            const std::exception* exception)
{
    if (!Service().enabled)
    {
        return;
    }
    spdlog::error("[{}] {}. Exception: {}", group, message, exception ? exception->what() : "");
}

void Analytics::ReportEvent(const char* message, bool immediately)
{
    AnalyticsService& service = Service();
    if (service.enabled)
    {
        spdlog::info("[Analytics] {} {}{}", message, Engine::WriteJson(service.parameters),
                     immediately ? " (sent now)" : "");
    }
    service.parameters = nlohmann::ordered_json::object();
}

} // namespace Tarvik::AnalyticsSystems
