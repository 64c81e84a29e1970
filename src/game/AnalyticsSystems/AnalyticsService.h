#pragma once
// The state behind the analytics facade: whether reports are sent, the parameters of the report being
// built, the connection state the reports mention and the event analytics SDK that takes the reports.
// The app's wiring owns one and installs it.

#include "game/Common/ConnectionState.h"

#include "sdk/analytics/Record.h"

#include <nlohmann/json.hpp>

namespace Sdk::Analytics
{
class EventRecorder;
class AppPlatform;
} // namespace Sdk::Analytics

namespace Tarvik::AnalyticsSystems
{

/// What Analytics reads and writes between calls.
class AnalyticsService
{
public:
    /// Reads the connection flag from `connection` (not owned; it must outlive the service).
    explicit AnalyticsService(const Common::ConnectionState& connection) : connection(connection) {}
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// The connection state named in the advertising reports.
    const Common::ConnectionState& Connection() const { return connection; }
    /// The SDK that records the reports (not owned), or null: reports are then only logged.
    Sdk::Analytics::EventRecorder* Recorder() const { return recorder; }
    /// Hands the reports to `value` from now on (not owned; it must stay while set); null: logs only.
    void SetRecorder(Sdk::Analytics::EventRecorder* value) { recorder = value; }

    /// The app platform behind FirebaseWrapper (not owned), or null: its check then fails.
    Sdk::Analytics::AppPlatform* Platform() const { return platform; }
    /// Hands FirebaseWrapper `value` from now on (not owned; it must stay while set).
    void SetPlatform(Sdk::Analytics::AppPlatform* value) { platform = value; }

    bool enabled = true;             ///< events and error reports are sent; when false they are dropped
    bool platformConnecting = false; ///< an app-platform check is running
    bool platformConnected = false;  ///< the app platform was found usable; stays so
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object(); ///< of the report being built
    /// The last profile sent, written into again by the next update instead of built anew.
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    /// The same profile as the recorder takes it, kept the same way.
    Sdk::Analytics::Values profileValues;

private:
    const Common::ConnectionState& connection;
    Sdk::Analytics::EventRecorder* recorder = nullptr;
    Sdk::Analytics::AppPlatform* platform = nullptr;
};

} // namespace Tarvik::AnalyticsSystems
