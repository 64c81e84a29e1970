#include "game/AdsSystems/AdvertisementService.h"

#include "sdk/ads/AdSdk.h"

namespace Tarvik::AdsSystems
{

AdvertisementService::AdvertisementService() = default;

AdvertisementService::~AdvertisementService()
{
    // A retry that wakes after the service went would load through a service that is no longer there.
    for (Engine::TaskHandle& retry : retries)
    {
        retry.Stop();
    }
    if (sdk != nullptr)
    {
        sdk->SetListener(nullptr);
    }
}

} // namespace Tarvik::AdsSystems
