/*
 * Exercises the settings store against real files in a fresh temp folder, mostly by writing
 * through one store and reading through another opened later on the same file. That reopening is
 * what shows a value reached the disk and not just memory. The failure tests use SQLite directly
 * to hold a lock, or a path whose folder does not exist, and check that the exception text names
 * the file.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{

class SettingsStoreTest : public ::testing::Test
{
protected:
    Testing::TempFolder temp;
    std::filesystem::path file = temp / SettingsStore::DEFAULT_FILE_NAME;
};

TEST_F(SettingsStoreTest, KeepsChangesAcrossReopen)
{
    {
        auto store = SettingsStore::Open(file);
        EXPECT_EQ(store->File(), file);
        // A fallback is returned but not stored: HasKey still answers false two lines later.
        EXPECT_EQ(store->GetString("name", "Player"), "Player");
        EXPECT_EQ(store->GetString("name"), "");
        EXPECT_FALSE(store->HasKey("name"));
        store->SetString("name", "Ada");
        store->SetString("volume", "7");
        store->SetString("volume", "8");
        store->SetString("gone", "soon");
        store->DeleteKey("gone");
        // Deleting a key that was never set must pass quietly; an exception here would fail the
        // test.
        store->DeleteKey("never-set");
    }
    {
        auto store = SettingsStore::Open(file);
        EXPECT_EQ(store->GetString("name", "Player"), "Ada");
        EXPECT_EQ(store->GetString("volume"), "8");
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_EQ(store->GetString("gone", "fallback"), "fallback");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("name"));
    }
    // A third opening shows that DeleteAll was written to the file too, not just applied to the
    // store that ran it.
    auto store = SettingsStore::Open(file);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_FALSE(store->HasKey("volume"));
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTripByteForByte)
{
    std::string everyByte;
    for (int i = 0; i < 4096; ++i)
    {
        // Runs through the 256 byte values 16 times, so NUL, quotes and bytes that are not valid
        // UTF-8 all occur in one value.
        everyByte.push_back(static_cast<char>(i % 256));
    }
    // The strings with a NUL inside are built with an explicit length, since construction from a
    // plain literal would stop at the first NUL. "key\0with nul" is 12 bytes, and the last check
    // of this test makes sure it was not stored as "key".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"quotes", "it's \"quoted\" `and` \\escaped\\"},
        {"'; DROP TABLE settings; --", "'); DELETE FROM settings; --"},
        {"nul", std::string("a\0b\0", 4)},
        {std::string("key\0with nul", 12), "value of a key with a NUL"},
        {"empty", ""},
        {"every byte", everyByte},
        {"unicode", "Fahrer \xc3\xa4\xc3\xb6\xc3\xbc \xf0\x9f\x9a\x97"},
    };
    {
        auto store = SettingsStore::Open(file);
        for (const auto& [key, value] : cases)
        {
            store->SetString(key, value);
        }
    }
    auto store = SettingsStore::Open(file);
    for (const auto& [key, value] : cases)
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetString(key, "missing"), value);
    }
    EXPECT_FALSE(store->HasKey("key")) << "a key is not cut at its NUL";
}

TEST_F(SettingsStoreTest, FailedWriteThrowsAndKeepsThePreviousValue)
{
    auto store = SettingsStore::Open(file);
    store->SetString("volume", "7");

    // Another connection holding the write lock makes every write of the store fail once it stops waiting.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, yet still
    // lets other connections read. The GetString below depends on that.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try
    {
        store->SetString("volume", "9");
        // ADD_FAILURE lets the test run on to the rollback and close below, where FAIL would
        // return and leave the lock held.
        ADD_FAILURE() << "expected the write to fail";
    }
    catch (const std::runtime_error& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("database is locked"), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
    EXPECT_EQ(store->GetString("volume"), "7");
    // The lock must be released before the second write of "9", which is expected to succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->SetString("volume", "9");
    EXPECT_EQ(SettingsStore::Open(file)->GetString("volume"), "9");
}

TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore)
{
    // SQLite accepts a zero-length file as a new database, so nothing should be moved aside; the
    // loop at the end looks for such a name.
    Testing::WriteBytes(file, "");
    auto store = SettingsStore::Open(file);
    EXPECT_FALSE(store->HasKey("name"));
    store->SetString("name", "Ada");
    EXPECT_EQ(store->GetString("name"), "Ada");
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST_F(SettingsStoreTest, FileThatCannotBeCreatedThrowsNamingIt)
{
    // SQLite creates a missing file but not a missing folder, so this open cannot succeed.
    const auto missing = temp / "no-such-folder/settings.db";
    try
    {
        SettingsStore::Open(missing);
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace Engine
