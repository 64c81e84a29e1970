#pragma once
// The state behind the analytics facade: whether reports are sent, the parameters of the report being
// built, the connection state the reports mention and the event analytics SDK that takes the reports.
// The app's wiring owns one and installs it.

#include "game/Common/ConnectionState.h"

#include <nlohmann/json.hpp>

namespace Sdk::Analytics
{
class EventRecorder;
}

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

    bool enabled = true; ///< events and error reports are sent; when false they are dropped
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object(); ///< of the report being built

private:
    const Common::ConnectionState& connection;
    Sdk::Analytics::EventRecorder* recorder = nullptr;
};

} // namespace Tarvik::AnalyticsSystems
