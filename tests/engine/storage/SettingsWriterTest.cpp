/*
 * Follows values from a writer's queue into the settings store. Write hands over a value, Pending
 * shows it while it is not yet committed, and Flush or the writer's destruction brings it into the
 * store. A commit that fails does not throw at the caller: the store keeps the message, and the
 * tests read it through WriteFailure.
 */
#include "engine/storage/SettingsWriter.h"

#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine
{
namespace
{

class SettingsWriterTest : public ::testing::Test
{
protected:
    Testing::TempFolder temp;
    // Declared after temp, so the store is destroyed before its folder is removed.
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(temp / SettingsStore::DEFAULT_FILE_NAME);
};

TEST_F(SettingsWriterTest, QueuedValuesReadBackAtOnceAndAreCommittedOnFlush)
{
    SettingsWriter writer(*store);
    for (int i = 0; i < 200; ++i)
    {
        writer.Write("PlayerData", "save " + std::to_string(i));
        // The value may be committed at any moment after Write, so the check accepts it from
        // either place: the queue if it is still pending, otherwise the store.
        EXPECT_EQ(writer.Pending("PlayerData").value_or(store->GetString("PlayerData")),
                  "save " + std::to_string(i));
    }
    writer.Write("Other", "x");
    writer.Flush();
    EXPECT_FALSE(writer.Pending("PlayerData"));
    EXPECT_EQ(store->GetString("PlayerData"), "save 199") << "the latest value of a key wins";
    EXPECT_EQ(store->GetString("Other"), "x");
    EXPECT_FALSE(store->WriteFailure());
}

TEST_F(SettingsWriterTest, AKeyWrittenAgainAfterItsCommitHoldsTheNewValueWhole)
{
    // Each key's buffers are kept between writes: a shorter value after a longer one leaves nothing of it.
    SettingsWriter writer(*store);
    // The lengths go down to nothing and up again, so leftover text from an earlier value would
    // show in the comparison.
    for (const std::string value :
         {"a long first profile text", "short", "", "a long first profile text again"})
    {
        writer.Write("PlayerData", value);
        writer.Write("Other", value + " other");
        writer.Flush();
        EXPECT_FALSE(writer.Pending("PlayerData"));
        EXPECT_EQ(store->GetString("PlayerData"), value);
        EXPECT_EQ(store->GetString("Other"), value + " other");
    }
}

TEST_F(SettingsWriterTest, WhatIsQueuedIsCommittedWhenTheWriterStops)
{
    {
        // No Flush here: the end of the scope has to commit the value by itself.
        SettingsWriter writer(*store);
        writer.Write("PlayerData", "last");
    }
    EXPECT_EQ(SettingsStore::Open(temp / SettingsStore::DEFAULT_FILE_NAME)->GetString("PlayerData"), "last");
}

TEST_F(SettingsWriterTest, AFailedCommitIsKeptByTheStoreForTheLoops)
{
    SettingsWriter writer(*store);
    {
        // Another program holds the file's write lock for longer than the store waits for it.
        SqliteConnection other(temp / SettingsStore::DEFAULT_FILE_NAME);
        other.Query("BEGIN EXCLUSIVE");
        writer.Write("PlayerData", "refused");
        writer.Flush();
    }
    // Stops the test on failure, because the result is dereferenced in the next check.
    ASSERT_TRUE(store->WriteFailure());
    EXPECT_NE(store->WriteFailure()->find("cannot save settings"), std::string::npos)
        << *store->WriteFailure();
    writer.Write("PlayerData", "later");
    writer.Flush();
    // Reads "later", not "refused": a new write goes through although the earlier failure is still
    // recorded.
    EXPECT_EQ(store->GetString("PlayerData"), "later") << "the store stays usable once the lock is gone";
    EXPECT_TRUE(store->WriteFailure()) << "the first failure is kept for the loops to report";
}

} // namespace
} // namespace Engine
