#pragma once
// Every service of the game for one run, owned by the app's wiring (or by a test): the run's random
// source, advertising, the connection state, analytics, the remote configuration record and service, the
// pickup catalogue, the sound manager's clip folder, the car catalogue's error reports, the debug sheet and
// the settings store behind Prefs. Each is
// installed for as long as this object lives, so that the static calls the game makes
// (Advertisement::ShowRewardedVideo, Analytics::Report..., Pinger::IsConnected, RemoteConfig::Instance,
// DebugOptions::Current, Prefs, PickUpCatalogue, Random::Shared) read these instances; whatever was installed
// before comes back when it goes.

#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "game/AdsSystems/AdvertisementService.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/Common/ConnectionState.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Core/SoundService.h"
#include "game/Debug/DebugOptions.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "game/RemoteConfigurations/RemoteConfigBackend.h"

#include <cstdint>
#include <optional>

namespace Engine
{
class SettingsStore;
}

namespace Tarvik
{

/// The services of one run, each installed while this object lives.
class GameServices
{
public:
    /// Installs every service; the random source starts from `seed`.
    explicit GameServices(std::uint64_t seed);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// Installs the settings store behind Prefs (not owned; it must stay while installed), in place of
    /// one installed by an earlier call; null takes it away.
    void InstallStore(Engine::SettingsStore* store);

    /// The run's random source.
    Engine::Random& Random() { return random.value; }
    /// The advertising service's state.
    AdsSystems::AdvertisementService& Advertising() { return advertising.value; }
    /// The connection flag.
    Common::ConnectionState& Connection() { return connection.value; }
    /// The analytics state.
    AnalyticsSystems::AnalyticsService& Analytics() { return analytics.value; }
    /// The remote configuration record.
    RemoteConfigurations::LoadedRemoteConfig& RemoteConfig() { return remoteConfig.value; }
    /// The remote-configuration service the fetcher loads from, and the calls it makes.
    RemoteConfigurations::RemoteConfigBackend& RemoteConfigBackend() { return remoteConfigBackend.value; }
    /// The pickup templates and booster settings.
    Core::Bonuses::PickUpRegistry& PickUps() { return pickUps.value; }
    /// The folders of the sound manager's clips and of the music.
    Core::SoundService& Sound() { return sound.value; }
    /// Where the car catalogue's lookups report their fallbacks.
    Configuration::CatalogueErrorReports& CatalogueErrors() { return catalogueErrors.value; }
    /// The debug panel's option sheet.
    Debug::DebugOptions& DebugSheet() { return debugSheet.value; }

private:
    /// One service and its installation, which ends before the service does.
    template <typename T> struct Held
    {
        template <typename... Args> explicit Held(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
        typename Engine::Installed<T>::Scope scope{value};
    };

    Held<Engine::Random> random;
    Held<AdsSystems::AdvertisementService> advertising;
    Held<Common::ConnectionState> connection;
    Held<AnalyticsSystems::AnalyticsService> analytics;
    Held<RemoteConfigurations::LoadedRemoteConfig> remoteConfig;
    Held<RemoteConfigurations::RemoteConfigBackend> remoteConfigBackend;
    Held<Core::Bonuses::PickUpRegistry> pickUps;
    Held<Core::SoundService> sound;
    Held<Configuration::CatalogueErrorReports> catalogueErrors;
    Held<Debug::DebugOptions> debugSheet;
    std::optional<Engine::Installed<Engine::SettingsStore>::Scope> store;
};

} // namespace Tarvik
