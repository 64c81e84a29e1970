#pragma once
// The analytics facade the game calls: it names every event, parameter and profile attribute, fills the
// one parameter dictionary and hands each report to the event analytics SDK the app's wiring gave the
// installed AnalyticsService (with none given, a report is only logged). Every report is also written
// as one "[Analytics] <event> {parameters}" information line.

#include "game/AnalyticsSystems/GDPRFunnelStep.h"
#include "game/AnalyticsSystems/LevelFinishStep.h"
#include "game/AnalyticsSystems/RateUsShowReason.h"
#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Configuration/AdsType.h"
#include "game/Model/GamePlace.h"
#include "game/Model/RareType.h"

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
        static constexpr const char* VideoAdsStarted = "video_ads_started";
        static constexpr const char* VideoAdsWatch = "video_ads_watch";
        static constexpr const char* SkinUnlock = "car_skin_unlock";
        static constexpr const char* TrailUnlock = "trail_unlock";
        static constexpr const char* GlovesBoosterReceive = "gloves_booster_receive";
        static constexpr const char* RocketBoosterReceive = "rockets_booster_receive";
        static constexpr const char* LevelFinishFunnel = "level_finish_funnel";
        static constexpr const char* RateUs = "rate_us";
        static constexpr const char* GDPRFunnel = "gdpr_funnel";
        static constexpr const char* ShopOpen = "shop_open";
        static constexpr const char* BoosterPopupOpen = "booster_popup_open";
    };
    /// Parameter names of the game events.
    struct Params
    {
        static constexpr const char* Level = "level";
        static constexpr const char* MatchesCountSession = "matches_count_session";
        static constexpr const char* MatchesCountTotal = "matches_count_total";
        static constexpr const char* Place = "place";
        static constexpr const char* Time = "time";
        static constexpr const char* GamePlace = "game_place";
        static constexpr const char* LevelFinishStep = "level_finish_step";
        static constexpr const char* UsedGloves = "used_gloves";
        static constexpr const char* ShowReason = "show_reason";
        static constexpr const char* RateResult = "rate_result";
        static constexpr const char* GDPRFunnelStep = "gdpr_funnel_step";
        static constexpr const char* Price = "price";
        static constexpr const char* RareType = "rare_type";
        static constexpr const char* OpenedByPlayer = "opened_by_player";
        static constexpr const char* Booster = "booster";
    };
    /// Parameter names of the advertising and store events.
    struct AdsParams
    {
        static constexpr const char* AdType = "ad_type";
        static constexpr const char* Placement = "placement";
        static constexpr const char* Result = "result";
        static constexpr const char* Connection = "connection";
        static constexpr const char* CarName = "car_name";
        static constexpr const char* TrailName = "trail_name";
    };
    /// Names of the profile attributes sent after every save.
    struct Attributes
    {
        static constexpr const char* MatchesCount = "matches_count";
        static constexpr const char* WinCount = "win_count";
        static constexpr const char* LooseCount = "loose_count";
        static constexpr const char* WinRate = "win_rate";
        static constexpr const char* CarsSkinsCount = "cars_skins_count";
        static constexpr const char* CarsTrailsCount = "cars_trails_count";
        static constexpr const char* Coins = "coins";
        static constexpr const char* InterstitialsWatched = "interstitials_watched";
        static constexpr const char* BattleRewardedVideosWatched = "battle_rewarded_videos_watched";
        static constexpr const char* ShopRewardedVideosWatched = "shop_rewarded_videos_watched";
        static constexpr const char* Level = "level";
        static constexpr const char* GlovesBoosterCount = "gloves_booster_count";
        static constexpr const char* ShopOpenedCount = "shop_opened_count";
        static constexpr const char* SoundMuted = "sound_muted";
        static constexpr const char* AbTestGroupName = "ab_test_group_name";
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
    /// "video_ads_started": a video was displayed or failed to display.
    static void ReportAdsVideoStarted(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                      AdsSystems::AdsType type);
    /// "video_ads_watch": how a video ended.
    static void ReportAdsVideoWatched(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                      AdsSystems::AdsType type);
    /// "car_skin_unlock": a skin bought in the store; the price goes as decimal text.
    static void ReportSkinUnlock(const std::string& carName, std::int32_t price, Model::RareType rareType);
    /// "trail_unlock": a trail bought in the store; the price goes as decimal text.
    static void ReportTrailUnlock(const std::string& trailName, std::int32_t price, Model::RareType rareType);
    /// "shop_open": the store opened, by the player's tap or by the game.
    static void ReportShopOpen(bool openedByPlayer);
    /// "booster_popup_open": the pre-match booster offer for this booster ("Gloves" or "Rockets").
    static void ReportBoosterPopupOpened(const std::string& boosterName);
    /// "rate_us": the rating prompt's reason and the stars given.
    static void ReportRateUs(RateUsShowReason showReason, std::int32_t rateResult);
    /// "gloves_booster_receive": gloves were handed to the player at this place of the game.
    static void ReportGlovesBoosterReceive(Model::GamePlace place);
    /// "rockets_booster_receive": rockets were handed to the player at this place of the game.
    static void ReportRocketBoosterReceive(Model::GamePlace gamePlace);
    /// "level_finish_funnel": one step after a match.
    static void ReportLevelFinishFunnel(LevelFinishStep step);
    /// "gdpr_funnel": one step of the consent popup at this place of the game.
    static void ReportGDPRFunnel(GDPRFunnelStep step, Model::GamePlace gamePlace);

    /// The user profile attributes of the player (after every save); not affected by Enabled.
    static void UpdateProfile(const Model::Player& player);
    /// An error report (only while Enabled), sent at once; writes the error line
    /// "[group] message. Exception: what".
    static void ReportError(const std::string& group, const std::string& message,
                            const std::exception* exception = nullptr);

private:
    static void ReportAdsVideo(const char* event, AdsSystems::AdsPlacement placement,
                               AdsSystems::AdsStatus status, AdsSystems::AdsType type);
    static void ReportEvent(const char* message, bool immediately);
};

} // namespace Tarvik::AnalyticsSystems
