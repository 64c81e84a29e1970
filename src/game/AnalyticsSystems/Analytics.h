#pragma once
// The analytics facade the game calls: it names every event and parameter and hands them on. There is no
// analytics service behind it yet, so each report is written as one "[Analytics] ..." information line.
// The calls read the AnalyticsService the app's wiring installed.

#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Configuration/AdsType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::AnalyticsSystems
{

class Analytics
{
public:
    /// Event names.
    struct Events
    {
        static constexpr const char* LevelStart = "level_start";
        static constexpr const char* LevelFinish = "level_finish";
        static constexpr const char* VideoAdsAvailable = "video_ads_available";
    };
    /// Parameter names of the game events.
    struct Params
    {
        static constexpr const char* Level = "level";
        static constexpr const char* MatchesCountSession = "matches_count_session";
        static constexpr const char* MatchesCountTotal = "matches_count_total";
        static constexpr const char* Place = "place";
        static constexpr const char* Time = "time";
        static constexpr const char* UsedGloves = "used_gloves";
    };
    /// Parameter names of the advertising events.
    struct AdsParams
    {
        static constexpr const char* AdType = "ad_type";
        static constexpr const char* Placement = "placement";
        static constexpr const char* Result = "result";
        static constexpr const char* Connection = "connection";
    };

    /// Whether events and error reports are sent (true from the start); when false they are dropped.
    static bool Enabled();
    /// Switches reporting on or off.
    static void SetEnabled(bool value);

    /// "level_start", with the counts after the match was counted; sent at once.
    static void ReportLevelStart(std::int32_t sessionMatchesCount, std::int32_t matchesCount,
                                 std::int32_t level);
    /// "level_finish"; time in whole seconds, level = the level that was played; sent at once.
    static void ReportLevelFinish(std::int32_t sessionMatchesCount, std::int32_t matchesCount,
                                  std::int32_t place, std::int32_t time, std::int32_t level, bool usedGloves);
    /// "video_ads_available": the outcome of a show request.
    static void ReportAdsVideoAvailable(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                        AdsSystems::AdsType type);
    /// The user profile attributes of the player (after every save); not affected by Enabled.
    static void UpdateProfile(const Model::Player& player);
    /// An error report (only while Enabled); writes the error line "[group] message. Exception: what".
    static void ReportError(const std::string& group, const std::string& message,
                            const std::exception* exception = nullptr);

private:
    static void ReportEvent(const char* message, bool immediately);
};

} // namespace Tarvik::AnalyticsSystems
