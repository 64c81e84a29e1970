#pragma once
// The remote configuration fetcher of this build. No remote-configuration service is linked in, so no
// fetch ever completes and every value is its default.

#include "game/RemoteConfigurations/IDataFetcher.h"

namespace Tarvik::RemoteConfigurations
{

class RemoteConfigFetcher : public IDataFetcher
{
public:
    /// Logs that there is no service; DataFetchCompleted is never raised.
    RemoteConfigFetcher();

    /// defaultValue, with the warning that the remote values were asked for before a fetch completed.
    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
};

} // namespace Tarvik::RemoteConfigurations
