#pragma once
// Where the game's online services are: the remote-configuration document and the connection probe
// addresses, with the limits of a remote-configuration fetch.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The network record (NetworkConfig.json, read beside the root record).
class NetworkConfig
{
public:
    /// Name of the record's file in the configuration folder, without extension.
    static constexpr const char* FILE_NAME = "NetworkConfig";

    /// Addresses the connection probes ask, at most two (the first plain http, the second https on a
    /// phone); none: the game counts as connected and plays offline.
    const std::vector<std::string>& EchoServers() const { return echoServers; }
    /// http:// or https:// address of the remote-configuration document; empty: no fetch, defaults.
    const std::string& RemoteConfigAddress() const { return remoteConfigAddress; }
    /// Longest wait for the document, seconds.
    float RemoteConfigTimeLimit() const { return remoteConfigTimeLimit; }
    /// Largest document accepted, bytes.
    std::int32_t RemoteConfigMaxBytes() const { return remoteConfigMaxBytes; }

private:
    friend class ConfigReader;
    friend class ServiceAddresses;
    std::vector<std::string> echoServers;
    std::string remoteConfigAddress;
    float remoteConfigTimeLimit = 10.0f;
    std::int32_t remoteConfigMaxBytes = 64 * 1024;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("echoServers", &NetworkConfig::echoServers, AtMost{2}, WebAddressOrNone{}),
        Field("remoteConfigAddress", &NetworkConfig::remoteConfigAddress, WebAddressOrNone{}),
        Field("remoteConfigTimeLimit", &NetworkConfig::remoteConfigTimeLimit, Above{0.0f}),
        Field("remoteConfigMaxBytes", &NetworkConfig::remoteConfigMaxBytes, InRange{256, 16 * 1024 * 1024}),
    };
};

/// A developer's override of the service addresses, read from ServiceAddresses.json in the player's data
/// folder when that file exists: it points one machine's runs at other services (loopback ones in tests)
/// without touching the shipped data. All three fields are required.
class ServiceAddresses
{
public:
    /// Name of the file in the data folder, without extension.
    static constexpr const char* FILE_NAME = "ServiceAddresses";

    /// The analytics collector's address (empty: records stay local).
    const std::string& CollectorAddress() const { return collectorAddress; }
    /// The remote-configuration document's address (empty: no fetch).
    const std::string& RemoteConfigAddress() const { return remoteConfigAddress; }
    /// The probe addresses (none: counted as connected).
    const std::vector<std::string>& EchoServers() const { return echoServers; }

    /// The shipped record with this file's addresses in place of its own.
    NetworkConfig Applied(const NetworkConfig& shipped) const
    {
        NetworkConfig result = shipped;
        result.echoServers = echoServers;
        result.remoteConfigAddress = remoteConfigAddress;
        return result;
    }

private:
    friend class ConfigReader;
    std::string collectorAddress;
    std::string remoteConfigAddress;
    std::vector<std::string> echoServers;

    static constexpr std::tuple FIELDS{
        Field("collectorAddress", &ServiceAddresses::collectorAddress, WebAddressOrNone{}),
        Field("remoteConfigAddress", &ServiceAddresses::remoteConfigAddress, WebAddressOrNone{}),
        Field("echoServers", &ServiceAddresses::echoServers, AtMost{2}, WebAddressOrNone{}),
    };
};

} // namespace Tarvik::Configuration
