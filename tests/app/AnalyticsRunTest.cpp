// Headless matches of the real program record their analytics in the data folder, --analytics-summary
// shows them, and a loopback collector later receives every record, counted by its id, once.

#include "LoopbackCollector.h"
#include "ProgramRun.h"

#include "engine/storage/TempFolder.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace App::Testing
{
namespace
{

constexpr int MATCHES = 3;

std::int64_t Tally(Sdk::Analytics::RecordStore& store, const std::string& name, const std::string& facet = "",
                   const std::string& value = "")
{
    for (const auto& row : store.Tally())
    {
        if (row.Name == name && row.Facet == facet && row.FacetValue == value)
        {
            return row.Count;
        }
    }
    return 0;
}

TEST(AnalyticsRun, HeadlessMatchesAreRecordedSummarisedAndLaterDeliveredOnceEach)
{
    Engine::Testing::TempFolder folder;
    const auto dataDir = folder / "data";
    const ProgramRun play = RunGame({"--headless", "--matches", std::to_string(MATCHES), "--seed", "7",
                                     "--level", "2", "--data-dir", dataDir.string()},
                                    folder / "play.txt");
    ASSERT_EQ(play.exitCode, 0) << play.output;

    const auto file = dataDir / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME;
    std::vector<std::string> ids;
    {
        Sdk::Analytics::RecordStore store(file);
        EXPECT_EQ(Tally(store, "level_start"), MATCHES);
        EXPECT_EQ(Tally(store, "level_finish"), MATCHES);
        for (int level = 2; level < 2 + MATCHES; ++level)
        {
            EXPECT_EQ(Tally(store, "level_start", "level", std::to_string(level)), 1) << level;
            EXPECT_EQ(Tally(store, "level_finish", "level", std::to_string(level)), 1) << level;
        }
        EXPECT_GE(Tally(store, "profile"), 2 * MATCHES) << "a profile after every save";
        ids = store.QueuedIds();
        EXPECT_EQ(ids.size(), store.Count()) << "no collector in the shipped data: everything stays";
    }

    const ProgramRun summary =
        RunGame({"--analytics-summary", "--data-dir", dataDir.string()}, folder / "summary.txt");
    ASSERT_EQ(summary.exitCode, 0) << summary.output;
    for (const std::string& line :
         {std::string("level_start                        3"),
          std::string("level_finish                       3"), std::string("      2         1         1"),
          std::string("      4         1         1"),
          "Waiting for the collector: " + std::to_string(ids.size()) + " records"})
    {
        EXPECT_NE(summary.output.find(line), std::string::npos) << line << "\n" << summary.output;
    }

    LoopbackCollector collector;
    {
        Sdk::Analytics::RecorderSettings settings;
        settings.File = file;
        settings.Upload.CollectorUrl = collector.Url();
        settings.Upload.IdleCheck = 0.05;
        Sdk::Analytics::EventRecorder recorder(settings);
        recorder.Flush();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Sdk::Analytics::RecordStore(file).Count() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const auto received = collector.Received();
    EXPECT_EQ(received.size(), ids.size());
    for (const std::string& id : ids)
    {
        ASSERT_EQ(received.count(id), 1u) << id;
        EXPECT_EQ(received.at(id), 1) << id;
    }
    EXPECT_EQ(Sdk::Analytics::RecordStore(file).Count(), 0u);
}

} // namespace
} // namespace App::Testing
