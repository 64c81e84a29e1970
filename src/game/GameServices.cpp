#include "game/GameServices.h"

#include "game/AnalyticsSystems/Analytics.h"
#include "game/AnalyticsSystems/FirebaseWrapper.h"

namespace Tarvik
{

GameServices::GameServices(std::uint64_t seed) : random(seed), analytics(connection.value)
{
    // The catalogue's fallbacks are error reports of the run's analytics.
    catalogueErrors.value.reporter = [](const std::string& key, const std::string& message)
    { AnalyticsSystems::Analytics::ReportError(key, message); };
    // The remote configuration checks the app platform and reports its failures through analytics.
    remoteConfigBackend.value.checkConnection = &AnalyticsSystems::FirebaseWrapper::CheckConnectionAsync;
    remoteConfigBackend.value.reportError = &AnalyticsSystems::Analytics::ReportError;
    remoteConfigBackend.value.platformTag = AnalyticsSystems::FirebaseWrapper::SERVICE_TAG;
}

void GameServices::InstallStore(Engine::SettingsStore* value)
{
    store.reset();
    if (value != nullptr)
    {
        store.emplace(*value);
    }
}

} // namespace Tarvik
