#include "game/GameServices.h"

namespace Tarvik
{

GameServices::GameServices(std::uint64_t seed) : random(seed), analytics(connection.value) {}

void GameServices::InstallStore(Engine::SettingsStore* value)
{
    store.reset();
    if (value != nullptr)
    {
        store.emplace(*value);
    }
}

} // namespace Tarvik
