#pragma once
// Where the analytics records go and how the event analytics SDK keeps and sends them.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// The analytics record (AnalyticsConfig.json, read beside the root record).
class AnalyticsConfig
{
public:
    /// Name of the record's file in the configuration folder, without extension.
    static constexpr const char* FILE_NAME = "AnalyticsConfig";

    /// The collector's http:// or https:// address; empty: the records stay on this device.
    const std::string& CollectorAddress() const { return collectorAddress; }
    /// Records per upload request.
    std::int32_t BatchSize() const { return batchSize; }
    /// Records kept at most while no collector takes them; the oldest are dropped first.
    std::int32_t MaxStoredRecords() const { return maxStoredRecords; }
    /// Longest wait for the collector's answer, seconds.
    float SendTimeLimit() const { return sendTimeLimit; }
    /// Wait after the first failed upload, seconds; doubled after each further failure.
    float RetryDelay() const { return retryDelay; }
    /// Longest wait between upload attempts, seconds.
    float MaxRetryDelay() const { return maxRetryDelay; }

private:
    friend class ConfigReader;
    std::string collectorAddress;
    std::int32_t batchSize = 50;
    std::int32_t maxStoredRecords = 20000;
    float sendTimeLimit = 10.0f;
    float retryDelay = 2.0f;
    float maxRetryDelay = 300.0f;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("collectorAddress", &AnalyticsConfig::collectorAddress, WebAddressOrNone{}),
        Field("batchSize", &AnalyticsConfig::batchSize, InRange{1, 1000}),
        Field("maxStoredRecords", &AnalyticsConfig::maxStoredRecords, InRange{100, 1000000}),
        Field("sendTimeLimit", &AnalyticsConfig::sendTimeLimit, Above{0.0f}),
        Field("retryDelay", &AnalyticsConfig::retryDelay, Above{0.0f}),
        Field("maxRetryDelay", &AnalyticsConfig::maxRetryDelay, Above{0.0f}),
    };
};

} // namespace Tarvik::Configuration
