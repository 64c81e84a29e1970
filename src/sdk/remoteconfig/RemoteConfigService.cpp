/*
 * Fetches a document of text values over HTTP, makes it the active set and answers lookups from
 * it. The constructor takes the tag and the values from the cached copy, FetchAndActivate sends
 * that tag with its request, and Activate replaces both together and writes them back to the
 * store. A failed fetch throws before Activate runs, so tag and values keep describing the same
 * document.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include "engine/http/HttpLogUrl.h"
#include "engine/http/HttpTask.h"
#include "sdk/remoteconfig/ConfigCache.h"
#include "sdk/remoteconfig/ConfigDocument.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Sdk::RemoteConfig
{
namespace
{

constexpr long NOT_MODIFIED = 304;

// The order decides the message: a timeout or a cancellation is named even when an error text came
// with it, and the status is the last resort, e.g. "HTTP status 500".
std::string Describe(const Engine::HttpResponse& response, const RemoteConfigSettings& settings)
{
    if (response.TimedOut)
    {
        return fmt::format("no answer within {} s", settings.TimeLimit);
    }
    if (response.Cancelled)
    {
        return "cancelled";
    }
    if (!response.Error.empty())
    {
        return response.Error;
    }
    return fmt::format("HTTP status {}", response.Status);
}

} // namespace

RemoteConfigService::RemoteConfigService(Engine::HttpClient& client, Engine::SettingsStore* store,
                                         RemoteConfigSettings settings)
    : client(client), store(store), settings(std::move(settings))
{
    if (store != nullptr)
    {
        if (auto cached = LoadCachedConfig(*store))
        {
            etag = std::move(cached->ETag);
            active = std::move(cached->Values);
        }
    }
}

Engine::Task<bool> RemoteConfigService::FetchAndActivate()
{
    if (settings.Address.empty())
    {
        spdlog::info("[RemoteConfig] No service address configured; the cached values and defaults stay");
        co_return false;
    }
    Engine::HttpRequest request;
    request.url = settings.Address;
    request.timeLimit = settings.TimeLimit;
    request.maxResponseBytes = settings.MaxDocumentBytes;
    request.maxRedirects = settings.MaxRedirects;
    request.headers.emplace_back("Accept", "application/json");
    // Only a copy we still hold may be confirmed by the service instead of sent again.
    if (!etag.empty())
    {
        request.headers.emplace_back("If-None-Match", etag);
    }
    const std::string shownUrl = Engine::UrlForLog(settings.Address);
    const Engine::HttpResponse response = co_await Engine::HttpSend(client, std::move(request));

    // Tested ahead of the general check below, which accepts only 200 and would report a 304 as a
    // failure.
    if (response.Status == NOT_MODIFIED && response.Error.empty() && !response.Cancelled)
    {
        if (etag.empty())
        {
            throw RemoteConfigFetchError(
                fmt::format("{}: 'not modified' for a copy never fetched", shownUrl));
        }
        spdlog::debug("[RemoteConfig] {}: the cached values are current", shownUrl);
        co_return false;
    }
    if (!response.Success || response.Status != 200)
    {
        throw RemoteConfigFetchError(fmt::format("{}: {}", shownUrl, Describe(response, settings)));
    }
    ConfigValues values;
    try
    {
        // The parser puts shownUrl at the front of its messages, so the text is rethrown without
        // adding the address again.
        values = ParseConfigDocument(response.Body, shownUrl);
    }
    catch (const ConfigDocumentError& error)
    {
        throw RemoteConfigFetchError(error.what());
    }
    Activate(Engine::FindHttpHeader(response, "ETag"), std::move(values));
    spdlog::info("[RemoteConfig] {}: {} values activated", shownUrl, active.size());
    co_return true;
}

// An active key wins even when its text is empty; the default counts only when the key is absent.
// With active {"speed":"1.5"} and defaults {"speed":"1","lives":"3"}, speed gives 1.5 and lives
// gives 3.
std::string RemoteConfigService::GetValue(const std::string& key) const
{
    if (const auto found = active.find(key); found != active.end())
    {
        return found->second;
    }
    if (const auto found = defaults.find(key); found != defaults.end())
    {
        return found->second;
    }
    return {};
}

// Replaces the whole set instead of merging, so a key the new document lacks falls back to its
// default.
void RemoteConfigService::Activate(std::string newTag, ConfigValues values)
{
    etag = std::move(newTag);
    active = std::move(values);
    if (store != nullptr)
    {
        try
        {
            SaveCachedConfig(*store, CachedConfig{etag, active});
        }
        catch (const std::exception& error)
        {
            // The values are active for this run all the same; only the next start misses them.
            spdlog::warn("[RemoteConfig] The fetched values could not be cached: {}", error.what());
        }
    }
}

} // namespace Sdk::RemoteConfig
