#pragma once
// Stores the player's A/B test group from the first completed remote configuration fetch of a launch.

#include "engine/core/Event.h"
#include "game/RemoteConfigurations/IDataFetcher.h"

#include <memory>

namespace Tarvik::RemoteConfigurations
{

class AbTestController
{
public:
    /// Remote key of the group name.
    static constexpr const char* GROUP_NAME = "group_name";

    /// Uses the remote configuration fetcher (FirebaseRemoteConfig), which starts loading at once.
    AbTestController();
    /// Uses the given fetcher and listens for its first completed fetch.
    explicit AbTestController(std::unique_ptr<IDataFetcher> dataFetcher);
    AbTestController(const AbTestController&) = delete;
    AbTestController& operator=(const AbTestController&) = delete;

    /// The fetcher it listens to.
    IDataFetcher& DataFetcher() { return *dataFetcher; }

private:
    void FetchRemoteValues(IDataFetcher& fetcher);

    std::unique_ptr<IDataFetcher> dataFetcher;
    Engine::Subscription<IDataFetcher&> fetchSubscription;
};

} // namespace Tarvik::RemoteConfigurations
