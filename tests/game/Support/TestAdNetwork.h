#pragma once
// The local ad network for a game test: the shipped house ads and ad account, settings of the test's
// choosing (by default every load fills at once and nothing fails), pumped by the test's scene and
// attached to the installed advertising service until it goes; the user's consent is kept in the
// installed settings store. Construct it after TestServices.

#include "engine/core/Scene.h"
#include "game/AdsSystems/AdNetworkPump.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Common/Prefs.h"
#include "game/Support/ShippedData.h"
#include "sdk/ads/LocalAdNetwork.h"

#include <cstdint>

namespace Tarvik::Testing
{

class TestAdNetwork
{
public:
    /// Every load fills on the next frame; nothing fails; close buttons after 1 s.
    static Sdk::Ads::NetworkSettings Instant()
    {
        Sdk::Ads::NetworkSettings settings;
        settings.loadLatency = 0;
        settings.fillRate = 1;
        settings.displayFailureRate = 0;
        settings.initializationDelay = 0;
        settings.rewardedCloseDelay = 1;
        settings.interstitialCloseDelay = 1;
        return settings;
    }

    explicit TestAdNetwork(Engine::Scene& scene, Sdk::Ads::NetworkSettings settings = Instant(),
                           std::uint64_t seed = 1)
        : network(
              settings,
              Sdk::Ads::HouseAdCatalogue::Load(Core::Testing::ShippedDataFolder() / "ads" / "house-ads.json"),
              seed),
          pump(scene, network)
    {
        network.SetConsentStore(Common::Prefs::Store());
        AdsSystems::Advertisement::Attach(&network, Account(), &scene.GetScheduler());
    }
    ~TestAdNetwork() { AdsSystems::Advertisement::Attach(nullptr, {}, nullptr); }
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    /// The shipped account.
    static AdsSystems::AdsAccount Account()
    {
        return AdsSystems::AdsAccount::Load(Core::Testing::ShippedDataFolder() / "ads" / "account.json");
    }

    /// Initialises the service and answers the initialisation and the first loads at once.
    void InitializeAndLoad()
    {
        AdsSystems::Advertisement::Init();
        network.Update(0);
    }

    Sdk::Ads::LocalAdNetwork network;

private:
    AdsSystems::AdNetworkPump pump;
};

} // namespace Tarvik::Testing
