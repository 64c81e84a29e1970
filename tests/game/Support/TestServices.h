#pragma once
// The one way a game test gets the services the game calls (random source, advertising, analytics,
// connection, remote configuration, pickup catalogue, debug sheet, settings store): construct a
// TestServices and everything is installed until it goes, then what was installed before comes back.

#include "engine/storage/SettingsStore.h"
#include "engine/storage/TempFolder.h"
#include "game/Common/Prefs.h"
#include "game/GameServices.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    ~TestServices()
    {
        Analytics().SetRecorder(nullptr);
        InstallStore(nullptr);
    }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    /// The installed settings store.
    Engine::SettingsStore& Store() const { return ownStore ? *ownStore : *Common::Prefs::Store(); }

    /// From now on the analytics reports go to a real event analytics SDK on a file in the test's
    /// folder (nothing is uploaded).
    void RecordAnalytics()
    {
        Sdk::Analytics::RecorderSettings settings;
        settings.File = folder / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME;
        recorder = std::make_unique<Sdk::Analytics::EventRecorder>(settings);
        Analytics().SetRecorder(recorder.get());
    }
    /// The SDK of RecordAnalytics, or null before it.
    Sdk::Analytics::EventRecorder* AnalyticsRecorder() const { return recorder.get(); }
    /// Every record the SDK took since RecordAnalytics, oldest first; with a name, only those records
    /// of that name (an event's name, "profile", or an error's group).
    std::vector<Sdk::Analytics::Record> AnalyticsRecords(const std::string& name = "")
    {
        recorder->WaitWritten();
        Sdk::Analytics::RecordStore stored(recorder->Settings().File);
        std::vector<Sdk::Analytics::Record> records;
        for (const auto& row : stored.Oldest(stored.Count()))
        {
            auto record = Sdk::Analytics::RecordFromJson(nlohmann::ordered_json::parse(row.Json));
            if (name.empty() || record.Name == name)
            {
                records.push_back(std::move(record));
            }
        }
        return records;
    }

private:
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> ownStore;
    std::unique_ptr<Sdk::Analytics::EventRecorder> recorder;
};

} // namespace Tarvik::Testing
