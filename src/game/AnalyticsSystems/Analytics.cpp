/*
 * Builds game events in one parameter dictionary kept by the installed service, then passes them
 * to the event recorder and the log. The event methods write their parameters first and end in
 * ReportEvent, which converts the dictionary to the recorder's typed values and then empties it.
 * Since the dictionary is shared, filling it and sending it must not interleave with another
 * event. The player profile takes its own path: its record and its converted values stay in the
 * service and are overwritten by the next update. Error reports use neither store. The enabled
 * flag gates events and errors, but not the profile.
 */
#include "game/AnalyticsSystems/Analytics.h"

#include "engine/core/Installed.h"
#include "engine/storage/JsonInPlace.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonTextWriter.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/AnalyticsSystems/EnumNames.h"
#include "game/Configuration/AdsExtensions.h"
#include "game/Model/Player.h"
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "sdk/analytics/EventRecorder.h"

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

// The SDK takes typed values; the dictionary holds whole numbers, bools, texts and (profile) reals.
Sdk::Analytics::Values ToValues(const nlohmann::ordered_json& parameters)
{
    Sdk::Analytics::Values values;
    for (const auto& [name, value] : parameters.items())
    {
        if (value.is_boolean())
        {
            values.emplace_back(name, value.get<bool>());
        }
        else if (value.is_number_integer())
        {
            // The order of the tests matters: is_number is true for integers as well, so testing
            // it first would send a level of 7 as a real number.
            values.emplace_back(name, value.get<std::int64_t>());
        }
        else if (value.is_number())
        {
            values.emplace_back(name, value.get<double>());
        }
        else
        {
            // Whatever is left has to be text; nlohmann's get throws a type error for a null, an
            // array or an object.
            values.emplace_back(name, value.get<std::string>());
        }
    }
    return values;
}

// The same values as ToValues, written over `values` in place: each name and text keeps its storage
// when the keys come in the same order as last time.
void FillValues(const nlohmann::ordered_json& parameters, Sdk::Analytics::Values& values)
{
    // Drops pairs left from a longer record and adds empty ones for a shorter one, so the index
    // below stays within range for each item.
    values.resize(parameters.size());
    std::size_t i = 0;
    for (const auto& [name, value] : parameters.items())
    {
        // Pairs are matched by position, not by name. A changed key order still gives a right
        // result, because both halves of the pair are overwritten, but less of the old storage can
        // be reused.
        auto& [key, kept] = values[i++];
        key.assign(name);
        if (value.is_boolean())
        {
            kept = value.get<bool>();
        }
        else if (value.is_number_integer())
        {
            kept = value.get<std::int64_t>();
        }
        else if (value.is_number())
        {
            kept = value.get<double>();
        }
        else if (auto* text = std::get_if<std::string>(&kept))
        {
            // This slot already holds a string, so assign can write into its existing buffer, and
            // get_ref reads the JSON text without a temporary copy.
            text->assign(value.get_ref<const std::string&>());
        }
        else
        {
            // Reached on the first fill, or when the slot last held another type; the assignment
            // switches the variant to a string.
            kept = value.get<std::string>();
        }
    }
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
    // An ordered_json keeps the order of insertion, so the order of these assignments is also the
    // order in which the recorder and the log line get the parameters.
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

// Shared body of the three public video reports, which differ only in the event name they pass.
// All three therefore carry the same four parameters and none asks for an immediate flush.
void Analytics::ReportAdsVideo(const char* event, AdsSystems::AdsPlacement placement,
                               AdsSystems::AdsStatus status, AdsSystems::AdsType type)
{
    auto& parameters = Service().parameters;
    parameters[AdsParams::AdType] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(type));
    parameters[AdsParams::Placement] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(placement));
    parameters[AdsParams::Result] = std::string(AdsSystems::AdsExtensions::ToAdsParamString(status));
    // Read while the report is being built, so it tells the connection at this moment and not at
    // the time the ad was requested or loaded.
    parameters[AdsParams::Connection] = Service().Connection().IsConnected();
    ReportEvent(event, false);
}

void Analytics::ReportAdsVideoAvailable(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                        AdsSystems::AdsType type)
{
    ReportAdsVideo(Events::VideoAdsAvailable, placement, status, type);
}

void Analytics::ReportAdsVideoStarted(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                      AdsSystems::AdsType type)
{
    ReportAdsVideo(Events::VideoAdsStarted, placement, status, type);
}

void Analytics::ReportAdsVideoWatched(AdsSystems::AdsPlacement placement, AdsSystems::AdsStatus status,
                                      AdsSystems::AdsType type)
{
    ReportAdsVideo(Events::VideoAdsWatch, placement, status, type);
}

void Analytics::ReportSkinUnlock(const std::string& carName, std::int32_t price, Model::RareType rareType)
{
    auto& parameters = Service().parameters;
    parameters[AdsParams::CarName] = carName;
    // As text, the price takes the string branch of ToValues: 500 reaches the recorder as "500"
    // and not as an integer.
    parameters[Params::Price] = std::to_string(price);
    parameters[Params::RareType] = NameOf(rareType);
    ReportEvent(Events::SkinUnlock, false);
}

void Analytics::ReportTrailUnlock(const std::string& trailName, std::int32_t price, Model::RareType rareType)
{
    auto& parameters = Service().parameters;
    parameters[AdsParams::TrailName] = trailName;
    parameters[Params::Price] = std::to_string(price);
    parameters[Params::RareType] = NameOf(rareType);
    ReportEvent(Events::TrailUnlock, false);
}

void Analytics::ReportShopOpen(bool openedByPlayer)
{
    Service().parameters[Params::OpenedByPlayer] = openedByPlayer;
    ReportEvent(Events::ShopOpen, false);
}

void Analytics::ReportBoosterPopupOpened(const std::string& boosterName)
{
    Service().parameters[Params::Booster] = boosterName;
    ReportEvent(Events::BoosterPopupOpen, false);
}

void Analytics::ReportRateUs(RateUsShowReason showReason, std::int32_t rateResult)
{
    auto& parameters = Service().parameters;
    parameters[Params::ShowReason] = NameOf(showReason);
    parameters[Params::RateResult] = rateResult;
    ReportEvent(Events::RateUs, false);
}

void Analytics::ReportGlovesBoosterReceive(Model::GamePlace place)
{
    Service().parameters[Params::GamePlace] = NameOf(place);
    ReportEvent(Events::GlovesBoosterReceive, false);
}

void Analytics::ReportRocketBoosterReceive(Model::GamePlace gamePlace)
{
    Service().parameters[Params::GamePlace] = NameOf(gamePlace);
    ReportEvent(Events::RocketBoosterReceive, false);
}

void Analytics::ReportLevelFinishFunnel(LevelFinishStep step)
{
    Service().parameters[Params::LevelFinishStep] = NameOf(step);
    ReportEvent(Events::LevelFinishFunnel, false);
}

void Analytics::ReportGDPRFunnel(GDPRFunnelStep step, Model::GamePlace gamePlace)
{
    auto& parameters = Service().parameters;
    parameters[Params::GDPRFunnelStep] = NameOf(step);
    parameters[Params::GamePlace] = NameOf(gamePlace);
    ReportEvent(Events::GDPRFunnel, false);
}

// Rewrites the kept record, then the kept typed values, and sends those. The win rate is rounded
// to two decimals: 0.6667 becomes 66.67, then 67, then 0.67. A new attribute must be set
// unconditionally like the others, or the record would go on carrying an old value.
void Analytics::UpdateProfile(const Model::Player& player)
{
    // Every key is set at every update, in this order, so the kept record's text is a fresh one's.
    nlohmann::ordered_json& profile = Service().profile;
    Engine::PutJson(profile, Attributes::MatchesCount, player.MatchesCount);
    Engine::PutJson(profile, Attributes::WinCount, player.WinCount);
    Engine::PutJson(profile, Attributes::LooseCount, player.LooseCount);
    // nearbyint in the default rounding mode rounds halves to even, as the profile wants; 0 of 0
    // matches stays not a number, as it results.
    Engine::PutJson(profile, Attributes::WinRate,
                    std::nearbyint(static_cast<double>(player.WinRate()) * 100.0) / 100.0);
    Engine::PutJson(profile, Attributes::CarsSkinsCount, player.OpenSkins.size());
    Engine::PutJson(profile, Attributes::CarsTrailsCount, player.OpenTrails.size());
    Engine::PutJson(profile, Attributes::Coins, player.SoftMoney());
    Engine::PutJson(profile, Attributes::InterstitialsWatched, player.InterstitialsWatched);
    Engine::PutJson(profile, Attributes::BattleRewardedVideosWatched, player.BattleRewardedVideosWatched);
    Engine::PutJson(profile, Attributes::ShopRewardedVideosWatched, player.ShopRewardedVideosWatched);
    Engine::PutJson(profile, Attributes::Level, player.CurrentLevel);
    Engine::PutJson(profile, Attributes::GlovesBoosterCount, player.GlovesCount);
    Engine::PutJson(profile, Attributes::ShopOpenedCount, player.ShopOpenCount);
    Engine::PutJson(profile, Attributes::SoundMuted, player.MuteSound);
    Engine::PutJson(profile, Attributes::AbTestGroupName,
                    RemoteConfigurations::RemoteConfig::Instance().GroupName);
    // Without a recorder the typed values are left as they were, while the record above is already
    // up to date and can still be logged.
    if (auto* recorder = Service().Recorder())
    {
        FillValues(profile, Service().profileValues);
        recorder->UpdateProfile(Service().profileValues);
    }
    // The text is made only for a log that shows it, into a kept string.
    if (spdlog::should_log(spdlog::level::info))
    {
        // One writer for each thread, kept between calls, so its storage is reused without two
        // threads writing into the same text.
        thread_local Engine::JsonTextWriter text;
        spdlog::info("[Analytics] profile {}", text.Write(profile));
    }
}

void Analytics::ReportError(const std::string& group, const std::string& message,
                            const std::exception* exception)
{
    AnalyticsService& service = Service();
    // Returning here skips the error line in the log as well as the recorder.
    if (!service.enabled)
    {
        return;
    }
    // The exception is optional. With a null pointer the text is empty and the log line ends right
    // after "Exception: ".
    const std::string what = exception ? exception->what() : "";
    if (auto* recorder = service.Recorder())
    {
        recorder->RecordError(group, message, what);
        recorder->Flush();
    }
    spdlog::error("[{}] {}. Exception: {}", group, message, what);
}

// The common end of the event methods: records, flushes if asked, logs, then resets the
// dictionary. Callers must have set all their parameters before the call, as nothing set
// afterwards belongs to this event.
void Analytics::ReportEvent(const char* message, bool immediately)
{
    AnalyticsService& service = Service();
    if (service.enabled)
    {
        if (auto* recorder = service.Recorder())
        {
            // ToValues builds a fresh list here, unlike the profile, because the set of parameters
            // differs from event to event.
            recorder->RecordEvent(message, ToValues(service.parameters));
            if (immediately)
            {
                recorder->Flush();
            }
        }
        // Written with or without a recorder, and before the reset below, since it reads the same
        // dictionary.
        spdlog::info("[Analytics] {} {}{}", message, Engine::WriteJson(service.parameters),
                     immediately ? " (sent now)" : "");
    }
    // Runs even while reporting is off, because the caller has already filled the dictionary by
    // then. Without it, a "place" from level_finish would turn up again in the next shop_open. The
    // new value is an empty object rather than null, the same state the service starts with.
    service.parameters = nlohmann::ordered_json::object();
}

} // namespace Tarvik::AnalyticsSystems
