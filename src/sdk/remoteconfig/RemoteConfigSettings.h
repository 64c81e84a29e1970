#pragma once
// Where the remote-configuration service is and how long and how much the game accepts from it.

#include <cstddef>
#include <string>

namespace Sdk::RemoteConfig
{

/// The settings of one RemoteConfigService.
struct RemoteConfigSettings
{
    /// http:// or https:// address of the document; empty = no service, a fetch activates nothing.
    std::string Address;
    /// Time limit of one fetch on the engine clock.
    double TimeLimit = 10; ///< seconds
    /// Largest document accepted; a longer answer fails the fetch.
    std::size_t MaxDocumentBytes = 64 * 1024; ///< bytes
    /// Redirects followed before a fetch fails.
    int MaxRedirects = 3;
};

} // namespace Sdk::RemoteConfig
