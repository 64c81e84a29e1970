#pragma once
// The game's side of the app platform: a check, once per success, that the platform is usable, its
// analytics settings, and the ad-revenue event. Its state lives in the installed AnalyticsService.

#include "engine/core/Task.h"
#include "sdk/analytics/AppPlatform.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarvik::AnalyticsSystems
{

class FirebaseWrapper
{
public:
    /// Tag of the wrapper's log lines and group of its error reports.
    static constexpr const char* SERVICE_TAG = "AppPlatform";
    /// The sign-up method the initialisation sets.
    static constexpr const char* SIGN_UP_METHOD = "platform_account";
    /// Inactivity after which the platform starts a new session, seconds.
    static constexpr double SESSION_TIMEOUT = 300; ///< seconds

    /// Whether the app platform is usable: waits for a running check, answers true once one succeeded,
    /// else checks again (and initialises the platform's analytics on success). Resumes on the main
    /// thread; an exception is reported through Analytics::ReportError and answers false.
    static Engine::Task<bool> CheckConnectionAsync();
    /// The ad-revenue event: ad unit (by a digest, never in the clear), "USD", network, revenue and
    /// country, in this order.
    static Engine::Task<void> LogPurchase(std::string adUnitIdentifier, std::string networkName,
                                          double revenue, std::string countryCode);
    /// Logs the event with the platform once the check answers true; else drops it.
    static Engine::Task<void>
    LogEvent(std::string name, std::vector<std::pair<std::string, Sdk::Analytics::PlatformValue>> parameters);

private:
    static void Initialize(Sdk::Analytics::AppPlatform& platform);
};

} // namespace Tarvik::AnalyticsSystems
