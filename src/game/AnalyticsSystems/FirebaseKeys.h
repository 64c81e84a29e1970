#pragma once
// The parameter names and the currency of the app platform's ad-revenue event.

namespace Tarvik::AnalyticsSystems
{

/// Names and values of the ad-revenue event.
struct FirebaseKeys
{
    /// Parameter names, in the order the event sends them.
    struct Parameters
    {
        static constexpr const char* AdUnitIdentifier = "adUnitIdentifier";
        static constexpr const char* Currency = "currency";
        static constexpr const char* NetworkName = "networkName";
        static constexpr const char* Value = "value";
        static constexpr const char* Location = "location";
    };
    /// Fixed values.
    struct Value
    {
        static constexpr const char* Currency = "USD";
    };
};

} // namespace Tarvik::AnalyticsSystems
