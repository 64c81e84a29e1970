/*
 * Passes app events on to the event recorder with the user properties appended, and probes in the
 * background whether the recorder's file can be opened. The mutex guards the running check's
 * future and the user properties, while the collection switch is atomic so that LogEvent can test
 * it without locking. Properties are copied into an event when it is logged, so a later change
 * does not alter events already recorded.
 */
#include "sdk/analytics/AppPlatform.h"

#include "sdk/analytics/RecordStore.h"

#include "engine/core/Threads.h"

#include <exception>

namespace Sdk::Analytics
{

const char* DependencyStatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::RecorderMissing:
        return "RecorderMissing";
    case DependencyStatus::StoreUnavailable:
        return "StoreUnavailable";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

AppPlatform::AppPlatform(EventRecorder* recorder) : recorder(recorder) {}

AppPlatform::~AppPlatform()
{
    std::lock_guard lock(mutex);
    // The future is invalid until a first check has been started on a thread; waiting on it then
    // would be undefined.
    if (check.valid())
    {
        check.wait();
    }
}

void AppPlatform::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    std::lock_guard lock(mutex);
    // The future stays valid after its check ends, since its result is never fetched; the wait
    // then returns at once.
    if (check.valid())
    {
        check.wait();
    }
    // Opening the store touches the disk, which the caller's frame must not wait for.
    auto work = [file = recorder ? recorder->Settings().File : std::filesystem::path(),
                 hasRecorder = recorder != nullptr, done = std::move(done)]
    {
        DependencyStatus status = DependencyStatus::RecorderMissing;
        if (hasRecorder)
        {
            try
            {
                // Opened only to see whether it throws; the store is closed again at the end of
                // this block, before done runs.
                RecordStore store(file);
                status = DependencyStatus::Available;
            }
            catch (const std::exception&)
            {
                status = DependencyStatus::StoreUnavailable;
            }
        }
        done(status);
    };
    // On such a build done has already run when this call returns.
    if constexpr (!Engine::THREADS_AVAILABLE)
    {
        // Without threads the store (in memory there) is opened at once.
        work();
        return;
    }
    // The explicit policy matters: the default one may defer the work until somebody waits for it.
    check = std::async(std::launch::async, std::move(work));
}

void AppPlatform::SetAnalyticsCollectionEnabled(bool enabled)
{
    collecting = enabled;
}

void AppPlatform::SetUserProperty(const std::string& name, const std::string& value)
{
    std::lock_guard lock(mutex);
    // Setting a name again replaces its value in place: "plan" set to "a", then to "b", leaves one
    // "user.plan" entry holding "b".
    for (auto& [key, stored] : userProperties)
    {
        if (key == "user." + name)
        {
            stored = value;
            return;
        }
    }
    userProperties.emplace_back("user." + name, value);
}

void AppPlatform::SetSessionTimeout(double seconds)
{
    sessionTimeout = seconds;
}

void AppPlatform::LogEvent(const std::string& name,
                           const std::vector<std::pair<std::string, PlatformValue>>& parameters)
{
    if (!collecting || recorder == nullptr)
    {
        return;
    }
    Values values;
    for (const auto& [key, value] : parameters)
    {
        std::visit([&values, &key = key](const auto& v) { values.emplace_back(key, v); }, value);
    }
    {
        // Held only for the copy, so the recorder is called without this lock.
        std::lock_guard lock(mutex);
        values.insert(values.end(), userProperties.begin(), userProperties.end());
    }
    recorder->RecordEvent(name, std::move(values));
}

} // namespace Sdk::Analytics
