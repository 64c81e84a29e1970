#include "game/AnalyticsSystems/FirebaseWrapper.h"

#include "engine/core/Installed.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/AnalyticsSystems/FirebaseKeys.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace Tarvik::AnalyticsSystems
{
namespace
{

AnalyticsService& Service()
{
    return Engine::Installed<AnalyticsService>::Require();
}

double SecondsSinceStart()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Written by the check's thread, read by the waiting task on the main thread.
struct CheckResult
{
    std::atomic<bool> done{false};
    std::atomic<Sdk::Analytics::DependencyStatus> status{Sdk::Analytics::DependencyStatus::RecorderMissing};
};

// An ad unit id is a secret of the game's account: the record names it by a digest only, which still
// tells the units apart.
std::string Masked(const std::string& adUnitIdentifier)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : adUnitIdentifier)
    {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return fmt::format("unit-{:016x}", hash);
}

} // namespace

void FirebaseWrapper::Initialize(Sdk::Analytics::AppPlatform& platform)
{
    platform.SetAnalyticsCollectionEnabled(true);
    platform.SetUserProperty(Sdk::Analytics::AppPlatform::SIGN_UP_METHOD, SIGN_UP_METHOD);
    platform.SetSessionTimeout(SESSION_TIMEOUT);
}

Engine::Task<bool> FirebaseWrapper::CheckConnectionAsync()
{
    SecondsSinceStart();
    co_await Engine::WaitWhile([] { return Service().platformConnecting; });
    if (Service().platformConnected)
    {
        co_return true;
    }
    try
    {
        Sdk::Analytics::AppPlatform* platform = Service().Platform();
        if (platform == nullptr)
        {
            throw std::logic_error("no app platform was handed to the analytics service");
        }
        Service().platformConnecting = true;
        auto result = std::make_shared<CheckResult>();
        platform->CheckAndFixDependencies(
            [result](Sdk::Analytics::DependencyStatus status)
            {
                result->status = status;
                result->done = true;
            });
        // A capturing lambda made inside a co_await expression is destroyed twice by this compiler (its
        // shared state then goes early): the wait is built outside the expression.
        auto checked = Engine::WaitUntil([result] { return result->done.load(); });
        co_await checked;
        AnalyticsService& service = Service();
        service.platformConnected = result->status == Sdk::Analytics::DependencyStatus::Available;
        service.platformConnecting = false;
        if (service.platformConnected)
        {
            Initialize(*platform);
            spdlog::debug("[{}] the app platform is initialised", SERVICE_TAG);
        }
        else
        {
            spdlog::error("[{}] could not resolve all of the app platform's dependencies: {}", SERVICE_TAG,
                          Sdk::Analytics::DependencyStatusName(result->status));
        }
        co_return service.platformConnected;
    }
    catch (const std::exception& error)
    {
        // A check that threw before it started leaves no check running, so later calls do not wait.
        Service().platformConnecting = false;
        Analytics::ReportError(fmt::format("{}. connection: {}. {}", SERVICE_TAG,
                                           Service().Connection().IsConnected() ? "True" : "False",
                                           error.what()),
                               fmt::format("Time: {}", SecondsSinceStart()), &error);
    }
    co_return false;
}

Engine::Task<void>
FirebaseWrapper::LogEvent(std::string name,
                          std::vector<std::pair<std::string, Sdk::Analytics::PlatformValue>> parameters)
{
    const bool usable = co_await CheckConnectionAsync();
    if (usable)
    {
        Service().Platform()->LogEvent(name, parameters);
    }
}

Engine::Task<void> FirebaseWrapper::LogPurchase(std::string adUnitIdentifier, std::string networkName,
                                                double revenue, std::string countryCode)
{
    using Keys = FirebaseKeys::Parameters;
    std::vector<std::pair<std::string, Sdk::Analytics::PlatformValue>> parameters{
        {Keys::AdUnitIdentifier, Masked(adUnitIdentifier)},
        {Keys::Currency, std::string(FirebaseKeys::Value::Currency)},
        {Keys::NetworkName, networkName},
        {Keys::Value, revenue},
        {Keys::Location, countryCode}};
    co_await LogEvent(Sdk::Analytics::AppPlatform::PURCHASE_EVENT, std::move(parameters));
}

} // namespace Tarvik::AnalyticsSystems
