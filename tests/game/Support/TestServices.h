#pragma once
// The one way a game test gets the services the game calls (random source, advertising, analytics,
// connection, remote configuration, pickup catalogue, debug sheet, settings store): construct a
// TestServices and everything is installed until it goes, then what was installed before comes back.

#include "engine/storage/SettingsStore.h"
#include "engine/storage/TempFolder.h"
#include "game/Common/Prefs.h"
#include "game/GameServices.h"

#include <cstdint>
#include <memory>

namespace Tarvik::Testing
{

/// The game's services for one test, seeded, on a settings store of the test's own.
class TestServices : public GameServices
{
public:
    /// Seed of the random source when the test does not give one.
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    /// With a settings store in a temporary folder of its own.
    explicit TestServices(std::uint64_t seed = DEFAULT_SEED)
        : GameServices(seed), ownStore(Engine::SettingsStore::Open(folder / "settings.db"))
    {
        InstallStore(ownStore.get());
    }
    /// On the test's own store (not owned; it must outlive this object).
    explicit TestServices(Engine::SettingsStore& store, std::uint64_t seed = DEFAULT_SEED)
        : GameServices(seed)
    {
        InstallStore(&store);
    }
    ~TestServices() { InstallStore(nullptr); }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    /// The installed settings store.
    Engine::SettingsStore& Store() const { return ownStore ? *ownStore : *Common::Prefs::Store(); }

private:
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> ownStore;
};

} // namespace Tarvik::Testing
