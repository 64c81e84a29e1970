#include "game/RemoteConfigurations/AbTestController.h"

#include "game/RemoteConfigurations/FirebaseRemoteConfig.h"
#include "game/RemoteConfigurations/RemoteConfig.h"

namespace Tarvik::RemoteConfigurations
{

AbTestController::AbTestController() : AbTestController(std::make_unique<FirebaseRemoteConfig>()) {}

AbTestController::AbTestController(std::unique_ptr<IDataFetcher> fetcher)
    : dataFetcher(std::move(fetcher)),
      fetchSubscription(dataFetcher->DataFetchCompleted, [this](IDataFetcher& f) { FetchRemoteValues(f); })
{
}

void AbTestController::FetchRemoteValues(IDataFetcher& fetcher)
{
    // Only the first completed fetch of a launch decides the group; later ones must not move the player.
    fetchSubscription.Reset();
    RemoteConfig& record = RemoteConfig::Instance();
    record.GroupName = fetcher.GetValue(GROUP_NAME, record.GroupName);
    record.Save();
}

} // namespace Tarvik::RemoteConfigurations
