#pragma once
// The app platform's analytics module: a check that its parts are usable, a collection switch, user
// properties, an inactivity timeout and events with text and real-number parameters, recorded through
// the event analytics SDK's recorder.

#include "sdk/analytics/EventRecorder.h"

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Analytics
{

/// What the dependency check found.
enum class DependencyStatus
{
    Available,        ///< the platform can be used
    RecorderMissing,  ///< no recorder was given
    StoreUnavailable, ///< the recorder's file cannot be opened
};

/// "Available", "RecorderMissing" or "StoreUnavailable".
const char* DependencyStatusName(DependencyStatus status);

/// A parameter of a platform event: a text or a real number.
using PlatformValue = std::variant<std::string, double>;

/// The app platform over one recorder.
class AppPlatform
{
public:
    /// The name of the platform's predefined purchase event.
    static constexpr const char* PURCHASE_EVENT = "purchase";
    /// The name of the predefined user property that says how the user signed up.
    static constexpr const char* SIGN_UP_METHOD = "sign_up_method";

    /// Over recorder (not owned, may be null: the check then answers RecorderMissing).
    explicit AppPlatform(EventRecorder* recorder);
    /// Waits for a running check.
    ~AppPlatform();
    AppPlatform(const AppPlatform&) = delete;
    AppPlatform& operator=(const AppPlatform&) = delete;

    /// Checks on a thread of its own that the recorder's store opens (creating it when missing);
    /// done runs on that thread with the result. One check at a time: a call during a check waits for it.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    /// Events are recorded only while collection is on (off at first).
    void SetAnalyticsCollectionEnabled(bool enabled);
    /// A user property, recorded with every later event as "user.<name>".
    void SetUserProperty(const std::string& name, const std::string& value);
    /// Seconds without activity after which the platform starts a new session.
    void SetSessionTimeout(double seconds);
    /// The inactivity timeout, seconds.
    double SessionTimeout() const { return sessionTimeout; }
    /// Records the event with its parameters in order, then the user properties; dropped while
    /// collection is off.
    void LogEvent(const std::string& name,
                  const std::vector<std::pair<std::string, PlatformValue>>& parameters);

private:
    EventRecorder* recorder;
    std::mutex mutex;
    std::future<void> check;
    std::atomic<bool> collecting{false};
    Values userProperties;
    double sessionTimeout = 1800;
};

} // namespace Sdk::Analytics
