#pragma once
// The state behind the analytics facade: whether reports are sent, the parameters of the report being
// built, and the connection state the reports mention. The app's wiring owns one and installs it.

#include "game/Common/ConnectionState.h"

#include <nlohmann/json.hpp>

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

    bool enabled = true; ///< events and error reports are sent; when false they are dropped
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object(); ///< of the report being built

private:
    const Common::ConnectionState& connection;
};

} // namespace Tarvik::AnalyticsSystems
