#include "game/GameServices.h"

#include "game/AnalyticsSystems/Analytics.h"

namespace Tarvik
{

GameServices::GameServices(std::uint64_t seed) : random(seed), analytics(connection.value)
{
    // The catalogue's fallbacks are error reports of the run's analytics.
    catalogueErrors.value.reporter = [](const std::string& key, const std::string& message)
    { AnalyticsSystems::Analytics::ReportError(key, message); };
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
