#pragma once
// A source of remote configuration values.

#include "engine/core/Event.h"

#include <string>

namespace Tarvik::RemoteConfigurations
{

class IDataFetcher
{
public:
    virtual ~IDataFetcher() = default;

    /// Raised on the main thread each time a fetch has completed, with the fetcher.
    Engine::Event<IDataFetcher&> DataFetchCompleted;

    /// The text value of key, or defaultValue before the first completed fetch or when the key has
    /// no value.
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue) = 0;
};

} // namespace Tarvik::RemoteConfigurations
