#include "sdk/analytics/Uploader.h"

#include "engine/http/HttpClient.h"
#include "engine/http/HttpLogUrl.h"
#include "sdk/analytics/RetryDelay.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace Sdk::Analytics
{
namespace
{

/// How long a stopping uploader still waits for the answer to a batch it has sent, in seconds.
constexpr double STOP_GRACE_SECONDS = 1.0;

// The acknowledgement must name as many records as were sent, so that a page answered by something
// between us and the collector never counts as delivery.
bool Acknowledged(const Engine::HttpResponse& response, std::size_t sent)
{
    if (response.Status < 200 || response.Status >= 300 || !response.Error.empty() || response.Cancelled)
    {
        return false;
    }
    const auto body = nlohmann::json::parse(response.Body, nullptr, false);
    if (!body.is_object())
    {
        return false;
    }
    const auto accepted = body.find("accepted");
    return accepted != body.end() && accepted->is_number_unsigned() && accepted->get<std::size_t>() == sent;
}

std::string Describe(const Engine::HttpResponse& response)
{
    if (response.TimedOut)
    {
        return "no answer within the time limit";
    }
    if (!response.Error.empty())
    {
        return response.Error;
    }
    return "status " + std::to_string(response.Status) + " without an acknowledgement";
}

} // namespace

Uploader::Uploader(const std::filesystem::path& storeFile, UploadSettings settings)
    : settings(std::move(settings))
{
    auto store = std::make_unique<RecordStore>(storeFile);
    thread = std::thread([this, owned = std::move(store)]() mutable { Run(std::move(owned)); });
}

Uploader::~Uploader()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void Uploader::Wake()
{
    {
        std::lock_guard lock(mutex);
        woken = true;
    }
    changed.notify_all();
}

double Uploader::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Uploader::Run(std::unique_ptr<RecordStore> store)
{
    int failures = 0;
    double retryAt = 0;
    for (;;)
    {
        {
            std::unique_lock lock(mutex);
            const double wait = failures > 0 ? retryAt - Now() : settings.IdleCheck;
            changed.wait_for(lock, std::chrono::duration<double>(std::max(0.0, wait)),
                             [&] { return stopping || (woken && Now() >= retryAt); });
            if (stopping)
            {
                return;
            }
            if (Now() < retryAt)
            {
                continue;
            }
            woken = false;
        }
        try
        {
            // Whole batches go out back to back while the collector takes them.
            while (SendBatch(*store))
            {
                failures = 0;
                retryAt = 0;
            }
            if (store->Count() == 0)
            {
                continue;
            }
        }
        catch (const std::exception& error)
        {
            spdlog::error("[Analytics] upload: {}", error.what());
        }
        ++failures;
        ++failedAttempts;
        retryAt = Now() + RetryDelay(failures, settings.RetryBase, settings.RetryCap);
    }
}

bool Uploader::SendBatch(RecordStore& store)
{
    const auto batch = store.Oldest(settings.BatchSize);
    if (batch.empty())
    {
        return false;
    }
    std::string body = "{\"records\":[";
    for (std::size_t i = 0; i < batch.size(); ++i)
    {
        body += (i == 0 ? "" : ",") + batch[i].Json;
    }
    body += "]}";

    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = settings.CollectorUrl;
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}};
    request.timeLimit = settings.TimeLimit;
    // Records go to the configured collector only, never where a redirect points.
    request.maxRedirects = 0;
    request.maxResponseBytes = 64 << 10;

    Engine::HttpClient client(1);
    bool done = false;
    Engine::HttpResponse response;
    client.Send(
        std::move(request),
        [&](const Engine::HttpResponse& answer)
        {
            response = answer;
            done = true;
        },
        Now());
    double giveUpAt = -1;
    while (!done)
    {
        client.Pump(Now());
        if (giveUpAt >= 0)
        {
            if (Now() >= giveUpAt)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return stopping; }))
        {
            // A batch already on its way may finish for a moment: a collector that took it would
            // otherwise be sent it again at the next start.
            giveUpAt = Now() + STOP_GRACE_SECONDS;
        }
    }
    if (!Acknowledged(response, batch.size()))
    {
        spdlog::warn("[Analytics] {} records not delivered to {}: {}; kept for a later attempt", batch.size(),
                     Engine::UrlForLog(settings.CollectorUrl), Describe(response));
        return false;
    }
    store.Remove(batch.front().Seq, batch.back().Seq);
    ++acceptedBatches;
    return true;
}

} // namespace Sdk::Analytics
