// The uploader against a loopback collector that misbehaves: nothing leaves the store without an
// acknowledgement, and once the collector behaves every record reaches it, counted by id once.

#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"

#include "Collector.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace Sdk::Analytics::Tests
{
namespace
{

// With the batch size of 25 set below this takes at least five batches, the fifth with 20 records.
constexpr int RECORDS = 120;

// Polls every 5 ms on the calling thread. The condition is asked once more after the loop, so one
// that comes true right at the deadline still counts.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// The times are cut to fractions of a second so that several failures, the waits between them and
// the recovery fit well inside WaitFor's 30 seconds.
RecorderSettings Settings(const Engine::Testing::TempFolder& folder, std::string url)
{
    RecorderSettings settings;
    settings.File = folder / RecordStore::DEFAULT_FILE_NAME;
    settings.Upload.CollectorUrl = std::move(url);
    settings.Upload.BatchSize = 25;
    settings.Upload.TimeLimit = 0.5;
    settings.Upload.RetryBase = 0.02;
    settings.Upload.RetryCap = 0.1;
    settings.Upload.IdleCheck = 0.05;
    return settings;
}

// Returns the ids in recording order. Only record 0 has "first" set to true, which the typed check
// on the first body relies on.
std::vector<std::string> RecordMany(EventRecorder& recorder, int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
    {
        ids.push_back(recorder.RecordEvent("level_start", {{"level", std::int64_t{i}}, {"first", i == 0}}));
    }
    recorder.Flush();
    return ids;
}

// Opens the file anew for each call, even while a recorder is using it, so the count comes from
// disk and not from the recorder's memory.
std::size_t Stored(const Engine::Testing::TempFolder& folder)
{
    return RecordStore(folder / RecordStore::DEFAULT_FILE_NAME).Count();
}

TEST(UploaderTest, EveryRecordReachesABehavingCollectorOnceAndLeavesTheStore)
{
    Engine::Testing::TempFolder folder;
    Collector collector;
    EventRecorder recorder(Settings(folder, collector.Url()));
    const auto ids = RecordMany(recorder, RECORDS);
    recorder.RecordProfile({{"coins", std::int64_t{40}}, {"sound_muted", false}});
    recorder.RecordError("RemoteConfig", "fetch failed", "timeout");
    recorder.Flush();

    // The two extra records are the profile and the error. Arrival is awaited before the empty
    // store, because a record leaves the store only after the collector's answer has come back.
    ASSERT_TRUE(WaitFor([&] { return collector.Received().size() == ids.size() + 2; }));
    ASSERT_TRUE(WaitFor([&] { return Stored(folder) == 0; }));
    for (const auto& [id, count] : collector.Received())
    {
        EXPECT_EQ(count, 1) << id;
    }
    for (const std::string& id : ids)
    {
        EXPECT_EQ(collector.Received().count(id), 1u) << id;
    }
    // The records arrive typed, as they were made.
    const auto first = nlohmann::json::parse(collector.Bodies().front());
    EXPECT_EQ(first["kind"], "event");
    EXPECT_EQ(first["name"], "level_start");
    EXPECT_EQ(first["fields"]["level"], 0);
    EXPECT_EQ(first["fields"]["first"], true);
}

struct MisbehaviourCase
{
    const char* name;
    CollectorMode mode;
    // A slow collector may have kept what it got before the client gave up, and gets it again.
    bool mayRepeat;
};

class MisbehavingCollectorTest : public ::testing::TestWithParam<MisbehaviourCase>
{
};

TEST_P(MisbehavingCollectorTest, KeepsEveryRecordUntilAcknowledgedThenDeliversEachById)
{
    Engine::Testing::TempFolder folder;
    Collector collector;
    // Set before the recorder exists, so that even its first request meets the misbehaviour.
    collector.SetMode(GetParam().mode);
    Engine::LogCapture log;
    // The address carries a key in its query so that the log can be searched for it below:
    // failures are logged, but the key must not be.
    EventRecorder recorder(Settings(folder, collector.Url("?key=hunter2")));
    const auto ids = RecordMany(recorder, RECORDS);

    // Waiting for three failures shows that the records outlast repeated attempts, not just the
    // first.
    ASSERT_TRUE(WaitFor([&] { return recorder.Upload()->FailedAttempts() >= 3; }));
    if (!GetParam().mayRepeat)
    {
        EXPECT_TRUE(collector.Received().empty());
    }
    EXPECT_EQ(Stored(folder), ids.size());
    EXPECT_EQ(recorder.Upload()->AcceptedBatches(), 0u);
    EXPECT_TRUE(log.Contains("kept for a later attempt"));
    EXPECT_FALSE(log.Contains("hunter2"));

    // The same recorder goes on running, so it has to recover by its own retries, without a
    // restart.
    collector.SetMode(CollectorMode::Accept);
    ASSERT_TRUE(WaitFor([&] { return Stored(folder) == 0; }));
    const auto received = collector.Received();
    // Equal sizes together with every id being found mean that nothing is missing and nothing
    // unknown arrived.
    EXPECT_EQ(received.size(), ids.size());
    for (const std::string& id : ids)
    {
        ASSERT_EQ(received.count(id), 1u) << id;
        if (!GetParam().mayRepeat)
        {
            EXPECT_EQ(received.at(id), 1) << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisbehavingCollectorTest,
    ::testing::Values(MisbehaviourCase{"refused", CollectorMode::Refused, false},
                      MisbehaviourCase{"slow past the limit", CollectorMode::Slow, true},
                      MisbehaviourCase{"server error", CollectorMode::ServerError, false},
                      MisbehaviourCase{"garbage", CollectorMode::Garbage, false},
                      MisbehaviourCase{"redirect to ftp", CollectorMode::Redirect, false}),
    TestSupport::CaseName{});

TEST(UploaderTest, StoppingDuringAHeldRequestKeepsTheBatch)
{
    Engine::Testing::TempFolder folder;
    Collector collector;
    collector.SetMode(CollectorMode::Hold);
    std::vector<std::string> ids;
    {
        auto settings = Settings(folder, collector.Url());
        // Far longer than the test needs, so that the held request is ended by the recorder's
        // destruction and not by its time limit.
        settings.Upload.TimeLimit = 60;
        EventRecorder recorder(settings);
        ids = RecordMany(recorder, 10);
        // The request must have reached the collector before the block ends; otherwise the
        // recorder could stop before sending anything and the test would prove nothing.
        ASSERT_TRUE(WaitFor([&] { return collector.Requests() >= 1; }));
    }
    // Released only once the recorder is gone, so a late answer cannot be taken as an
    // acknowledgement.
    collector.Release();
    EXPECT_EQ(RecordStore(folder / RecordStore::DEFAULT_FILE_NAME).QueuedIds(), ids);
}

} // namespace
} // namespace Sdk::Analytics::Tests
