// The SDK's SQLite file: records queue in order, the tally outlives the queue, the size stays capped and
// a damaged file is kept aside.

#include "sdk/analytics/RecordStore.h"
#include "sdk/analytics/EventRecorder.h"

#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

namespace Sdk::Analytics
{
namespace
{

// Each call takes a fresh id and the current time, so events with equal names and fields are still
// separate records.
Record Event(const std::string& name, Values fields = {})
{
    return {NewRecordId(), RecordKind::Event, name, NowMs(), std::move(fields)};
}

TEST(RecordStoreTest, QueuesInOrderAndRemovesARange)
{
    Engine::Testing::TempFolder folder;
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    std::vector<Record> records;
    for (int i = 0; i < 5; ++i)
    {
        records.push_back(Event("e" + std::to_string(i)));
    }
    store.Append(records, {}, 100);

    // Of e0 to e4 the oldest three are e0, e1 and e2; comparing the first and last ids pins both
    // the start and the order.
    const auto oldest = store.Oldest(3);
    ASSERT_EQ(oldest.size(), 3u);
    EXPECT_EQ(RecordFromJson(nlohmann::ordered_json::parse(oldest[0].Json)).Id, records[0].Id);
    EXPECT_EQ(RecordFromJson(nlohmann::ordered_json::parse(oldest[2].Json)).Id, records[2].Id);
    // Both ends of the range are removed too: taking out e0 to e2 by their sequence numbers must
    // leave exactly e3 and e4, still in order.
    store.Remove(oldest.front().Seq, oldest.back().Seq);
    EXPECT_EQ(store.QueuedIds(), (std::vector<std::string>{records[3].Id, records[4].Id}));
}

TEST(RecordStoreTest, TheMemoryKeptOfAGrowingFileStaysCapped)
{
    Engine::Testing::TempFolder folder;
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    // Months of play in batches of a match's records: a file of several MiB, past SQLite's default cache.
    const std::string detail(400, 'x');
    // 400 batches of 25 make 10000 records, and their 400-byte details alone come to about 4 MB.
    for (int batch = 0; batch < 400; ++batch)
    {
        std::vector<Record> records;
        for (int i = 0; i < 25; ++i)
        {
            records.push_back(Event("level_finish", {{"detail", detail}}));
        }
        store.Append(records, {}, 1000000);
    }
    // Shows that nothing was dropped on the way; with a smaller file the memory figure below would
    // prove little.
    ASSERT_EQ(store.Count(), 10000u);
    // SQLite counts this for the whole process, not for one connection, so another database open
    // here would add to it. It has to be read while the store is still open, because closing frees
    // the cache.
    const auto kept = static_cast<std::int64_t>(sqlite3_memory_used());
    EXPECT_LT(kept, (RecordStore::PAGE_CACHE_KIB + 512) * 1024)
        << "the page cache plus the schema and statements";
}

TEST(RecordStoreTest, TextsAreStoredAsTheyAreWhateverTheyHold)
{
    Engine::Testing::TempFolder folder;
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    // The quote would end an SQL literal and the rest would empty the table if the text were ever
    // pasted into a statement.
    const std::string hostile = "x'); DELETE FROM records; --";
    // The same text serves as event name, field key, field value and facet name, so one append
    // carries it through all of them. The plain first event gives a stray DELETE something to
    // remove.
    store.Append({Event("first"), Event(hostile, {{hostile, std::string(hostile)}})}, {hostile}, 100);
    EXPECT_EQ(store.Count(), 2u);
    const auto tally = store.Tally();
    EXPECT_TRUE(std::any_of(tally.begin(), tally.end(),
                            [&](const TallyRow& row) {
                                return row.Name == hostile && row.Facet == hostile &&
                                       row.FacetValue == hostile;
                            }));
}

TEST(RecordStoreTest, TallyCountsEventsAndFacetValuesAndOutlivesTheQueue)
{
    Engine::Testing::TempFolder folder;
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    // Only "level" is named as a facet, so "place" must add no row to the tally. Each event counts
    // once under its name and once under its level.
    store.Append({Event("level_start", {{"level", std::int64_t{1}}}),
                  Event("level_start", {{"level", std::int64_t{2}}}),
                  Event("level_finish", {{"level", std::int64_t{1}}, {"place", std::int64_t{4}}})},
                 {"level"}, 100);
    // Asking for ten returns all three, and removing that range empties the queue before the tally
    // is read.
    const auto all = store.Oldest(10);
    store.Remove(all.front().Seq, all.back().Seq);

    // Rows are expected by name, then facet, then value, with the empty facet first. Two
    // level_start events give a plain count of 2 and one each for levels 1 and 2, whose numbers
    // appear as text.
    const std::vector<TallyRow> expected{{"level_finish", "", "", 1},
                                         {"level_finish", "level", "1", 1},
                                         {"level_start", "", "", 2},
                                         {"level_start", "level", "1", 1},
                                         {"level_start", "level", "2", 1}};
    const auto tally = store.Tally();
    // Stops the test here on a size mismatch, since the loop would otherwise index past the end of
    // a shorter tally.
    ASSERT_EQ(tally.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(tally[i].Name, expected[i].Name) << i;
        EXPECT_EQ(tally[i].Facet, expected[i].Facet) << i;
        EXPECT_EQ(tally[i].FacetValue, expected[i].FacetValue) << i;
        EXPECT_EQ(tally[i].Count, expected[i].Count) << i;
    }
}

TEST(RecordStoreTest, KeepsTheLastErrorsNewestFirst)
{
    Engine::Testing::TempFolder folder;
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    // The texts checked below fit a limit of 20: 25 errors numbered 0 to 24 leave 24 at the front
    // and 5 at the back. Changing the constant means changing those texts as well.
    for (int i = 0; i < RecordStore::RECENT_ERRORS_KEPT + 5; ++i)
    {
        store.Append({{NewRecordId(), RecordKind::Error, "GetCarSkin", NowMs(),
                       Values{{"message", "missing " + std::to_string(i)}}}},
                     {}, 1000);
    }
    const auto errors = store.RecentErrors();
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(RecordStore::RECENT_ERRORS_KEPT));
    EXPECT_NE(errors.front().find("missing 24"), std::string::npos);
    EXPECT_NE(errors.back().find("missing 5"), std::string::npos);
}

struct CapCase
{
    const char* name;
    std::size_t cap;
    int batches;
    int perBatch;
    // What was recorded beyond the cap: 3 batches of 10 against a cap of 20 give 10, and 12
    // records against a cap of 5 give 7.
    std::size_t dropped;
};

class StoreCapTest : public ::testing::TestWithParam<CapCase>
{
};

TEST_P(StoreCapTest, DropsTheOldestWithALoggedCount)
{
    const CapCase& c = GetParam();
    Engine::Testing::TempFolder folder;
    Engine::LogCapture log;
    std::vector<std::string> ids;
    {
        // The inner block ends the recorder's life before the test opens the same file with a
        // store of its own.
        RecorderSettings settings;
        settings.File = folder / RecordStore::DEFAULT_FILE_NAME;
        settings.MaxStoredRecords = c.cap;
        EventRecorder recorder(settings);
        for (int b = 0; b < c.batches; ++b)
        {
            for (int i = 0; i < c.perBatch; ++i)
            {
                // Ticks are numbered on across batches (batch 2, item 3 of ten is 23), and the ids
                // are kept in recording order for the comparison below.
                ids.push_back(recorder.RecordEvent("tick", {{"n", std::int64_t{b * c.perBatch + i}}}));
            }
            // Waits before the next batch is recorded, and before the dropped count is read,
            // because writing goes on apart from recording.
            recorder.WaitWritten();
        }
        EXPECT_EQ(recorder.DroppedCount(), c.dropped);
    }
    RecordStore store(folder / RecordStore::DEFAULT_FILE_NAME);
    // The ids that should survive are the tail of the list: 12 recorded with 7 dropped leaves the
    // last 5. The cast is there because iterator offsets are signed.
    const std::vector<std::string> newest(ids.end() - static_cast<std::ptrdiff_t>(ids.size() - c.dropped),
                                          ids.end());
    EXPECT_EQ(store.QueuedIds(), newest);
    // Checked in both directions: the line must also be absent when nothing was dropped.
    EXPECT_EQ(log.Contains("dropped the"), c.dropped > 0);
}

// "at the cap" records exactly 20 against a cap of 20, so the limit itself is still allowed.
INSTANTIATE_TEST_SUITE_P(Cases, StoreCapTest,
                         ::testing::Values(CapCase{"under the cap", 50, 2, 10, 0},
                                           CapCase{"at the cap", 20, 2, 10, 0},
                                           CapCase{"one batch over", 20, 3, 10, 10},
                                           CapCase{"one batch larger than the cap", 5, 1, 12, 7}),
                         TestSupport::CaseName{});

TEST(RecordStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts)
{
    Engine::Testing::TempFolder folder;
    const auto file = folder / RecordStore::DEFAULT_FILE_NAME;
    // These bytes lack the header of an SQLite database, and they must be in place before the
    // store opens the path.
    Engine::Testing::WriteBytes(file, std::string(4096, 'x'));
    Engine::LogCapture log;
    RecordStore store(file);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Contains("is damaged"));
    bool keptAside = false;
    // Only a part of the kept file's name is known here, so the whole folder is searched for it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        keptAside = keptAside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
}

TEST(RecordStoreTest, ARecorderWithoutCollectorKeepsEverythingLocal)
{
    Engine::Testing::TempFolder folder;
    RecorderSettings settings;
    settings.File = folder / RecordStore::DEFAULT_FILE_NAME;
    std::vector<std::string> ids;
    {
        EventRecorder recorder(settings);
        // Without a collector address there is no uploader, so callers must check this pointer
        // before using it.
        EXPECT_EQ(recorder.Upload(), nullptr);
        // Three kinds of record go in one after another, so the comparison below also shows that
        // they share one queue in call order.
        ids.push_back(recorder.RecordEvent("shop_open", {{"opened_by_player", true}}));
        ids.push_back(recorder.RecordProfile({{"coins", std::int64_t{120}}}));
        ids.push_back(recorder.RecordError("GetCarSkin", "no skin", ""));
        recorder.Flush();
    }
    RecordStore store(settings.File);
    EXPECT_EQ(store.QueuedIds(), ids);
}

TEST(RecordStoreTest, ProfileUpdatesWrittenIntoReusedRecordsAreEachStoredWhole)
{
    // Each update goes into a record the writer has handed back (an event's with more fields, or an
    // earlier profile's): what is stored must be that update alone, with an id of its own.
    Engine::Testing::TempFolder folder;
    RecorderSettings settings;
    settings.File = folder / RecordStore::DEFAULT_FILE_NAME;
    constexpr int UPDATES = 12;
    {
        EventRecorder recorder(settings);
        for (int i = 0; i < UPDATES; ++i)
        {
            // Three fields against the profile's two, one of them a longer text, so anything left
            // over from the event would show in the update.
            recorder.RecordEvent("level_start", {{"level", std::int64_t{i}},
                                                 {"mode", std::string("a text longer than a short string")},
                                                 {"tutorial", false}});
            // Without this wait the event's record might not be back yet, and the update would go
            // into another one, leaving the reuse untested.
            recorder.WaitWritten();
            // Consecutive updates differ in both fields: update 3 is coins 103 with group "b",
            // after 102 with "a". A stale value therefore cannot pass.
            recorder.UpdateProfile(
                {{"coins", std::int64_t{100 + i}}, {"group", std::string(i % 2 ? "b" : "a")}});
            recorder.WaitWritten();
        }
    }
    RecordStore store(settings.File);
    const std::vector<StoredRecord> stored = store.Oldest(2 * UPDATES);
    ASSERT_EQ(stored.size(), 2u * UPDATES);
    std::vector<std::string> ids;
    for (int i = 0; i < UPDATES; ++i)
    {
        // Events and profiles alternate in the store, so pair i sits at 2 * i (event) and 2 * i +
        // 1 (profile).
        const auto profile = nlohmann::ordered_json::parse(stored[2 * i + 1].Json);
        EXPECT_EQ(profile["kind"], "profile");
        EXPECT_EQ(profile["name"], "profile");
        // Comparing the whole object fails on an extra field as well as on a missing one.
        EXPECT_EQ(profile["fields"],
                  nlohmann::ordered_json({{"coins", 100 + i}, {"group", i % 2 ? "b" : "a"}}))
            << "update " << i;
        ids.push_back(profile["id"].get<std::string>());
        ids.push_back(nlohmann::ordered_json::parse(stored[2 * i].Json)["id"].get<std::string>());
    }
    // Sorting puts equal ids side by side, so adjacent_find reaches the end only when all 24
    // differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every record has an id of its own";
}

} // namespace
} // namespace Sdk::Analytics
