/*
 * Keeps key and value pairs in one SQLite table, through statements prepared once per connection
 * and used under one mutex. Opening checks the file before preparing them; corruption found there,
 * or on the first attempt of a read, moves the file aside and connects to an empty one. Other
 * SQLite errors become std::runtime_error. A write statement that fails is not retried: its
 * message is kept if it is the first, and thrown. The connection is made on demand, so a failed
 * reopening is tried again by the next call.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/storage/MoveAside.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/StorageSync.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace Engine
{
namespace
{

// Runs before any statement is prepared: the statements need the table, and a damaged file must show up
// here, on open, rather than on some later read.
SqliteConnection& Configured(SqliteConnection& db)
{
    // Set before the first query, so that the checks and the table creation below also wait for a
    // lock held elsewhere.
    db.SetBusyTimeout(SettingsStore::BUSY_TIMEOUT_MS);
    // A sound database gives exactly one row, "ok"; otherwise the rows describe problems, and the
    // first one goes into the error.
    const auto check = db.Query("PRAGMA quick_check");
    if (check.size() != 1 || check.front() != "ok")
    {
        throw SqliteError(SQLITE_CORRUPT,
                          "quick_check: " + (check.empty() ? std::string("no result") : check.front()));
    }
    const auto mode = db.Query("PRAGMA journal_mode = WAL");
    if (mode.empty() || mode.front() != "wal")
    {
        spdlog::warn("[Settings] write-ahead log unavailable, journal mode is '{}'",
                     mode.empty() ? std::string() : mode.front());
    }
    // A "settings" that another program made (a view, a table of other columns) would fail every statement
    // on every start: it counts as damage, so the file is kept aside and the game starts afresh.
    const auto kind = db.Query("SELECT type FROM sqlite_master WHERE name = 'settings'");
    if (!kind.empty())
    {
        const auto columns = db.Query("SELECT group_concat(name, ',') FROM pragma_table_info('settings')");
        if (kind.front() != "table" || columns.empty() || columns.front() != "key,value")
        {
            throw SqliteError(SQLITE_CORRUPT, "'settings' is a " + kind.front() + " with the columns (" +
                                                  (columns.empty() ? std::string() : columns.front()) +
                                                  "), expected a table with the columns (key,value)");
        }
    }
    // FULL makes SQLite sync the write-ahead log at each commit, on which the promise of flushed
    // writes rests. An existing table and its rows are left as they are.
    db.Query("PRAGMA synchronous = FULL;"
             "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
    return db;
}

} // namespace

// The database handle and the statements compiled for it live and die as one object, so replacing
// the connection can't leave a statement that belongs to a closed database.
struct SettingsStore::Connection
{
    // Declared first so that it closes after every statement is finalized.
    SqliteConnection db;
    SqliteStatement get;
    SqliteStatement has;
    SqliteStatement set;
    SqliteStatement remove;
    SqliteStatement removeAll;

    // Members are initialized in declaration order, so get must stay the first statement: its
    // initializer runs Configured, which creates the table the other statements need. If anything
    // here throws, the members already built are destroyed, so the file is closed before Connect's
    // handler moves it.
    explicit Connection(const std::filesystem::path& file)
        : db(file), get(Configured(db).Prepare("SELECT value FROM settings WHERE key = ?1")),
          has(db.Prepare("SELECT 1 FROM settings WHERE key = ?1")),
          set(db.Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
          remove(db.Prepare("DELETE FROM settings WHERE key = ?1")),
          removeAll(db.Prepare("DELETE FROM settings"))
    {
    }
};

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file)
{
    std::unique_ptr<SettingsStore> store(new SettingsStore(file));
    store->Connect();
    return store;
}

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

// Const because a read may have to reopen the store. It takes no lock: Live's callers hold the
// mutex, and during Open no other thread has the store yet.
void SettingsStore::Connect() const
{
    try
    {
        connection = std::make_unique<Connection>(file);
    }
    catch (const SqliteError& error)
    {
        // Only damage justifies moving the file; one that is locked or can't be opened stays in
        // place and the error goes to the caller.
        if (!error.IsCorruption())
        {
            throw std::runtime_error("cannot open settings '" + file.string() + "': " + error.what());
        }
        StartFresh(error.what());
    }
}

void SettingsStore::StartFresh(const std::string& reason) const
{
    // Closes the database before its files are renamed. If MoveAside then throws, connection stays
    // null and the next call to Live connects again.
    connection.reset();
    const auto moved = MoveAside(file, std::chrono::system_clock::now());
    spdlog::error("[Settings] '{}' is damaged ({}); moved it to '{}' and started with empty settings",
                  file.string(), reason, moved.string());
    try
    {
        connection = std::make_unique<Connection>(file);
    }
    catch (const SqliteError& error)
    {
        throw std::runtime_error("cannot create settings '" + file.string() + "': " + error.what());
    }
}

// The caller must hold the mutex. The reference is valid only until StartFresh replaces the
// connection, which is why Read fetches it anew on each attempt.
SettingsStore::Connection& SettingsStore::Live() const
{
    // An earlier failure to reopen left no connection; try again rather than stay broken.
    if (!connection)
    {
        Connect();
    }
    return *connection;
}

// Attempt 0 may find corruption and start a fresh store; attempt 1 then looks in the empty table
// and normally returns nothing. Corruption on attempt 1 is thrown, so the loop can't go on moving
// files aside.
std::optional<std::string> SettingsStore::Read(std::string_view key, bool wantValue) const
{
    std::lock_guard lock(mutex);
    for (int attempt = 0;; ++attempt)
    {
        Connection& live = Live();
        try
        {
            // Declared inside the try block so that it resets the statement before the handler
            // runs; StartFresh destroys that statement along with the connection.
            StatementRun run(wantValue ? live.get : live.has);
            run->BindText(1, key);
            if (!run->Step())
            {
                return std::nullopt;
            }
            // For HasKey the empty string only marks that a row was found. A stored empty value
            // likewise gives an engaged optional, distinct from a missing key.
            return wantValue ? run->ColumnBytes(0) : std::string();
        }
        catch (const SqliteError& error)
        {
            // Damage the open check did not see: keep the file aside and answer from a fresh store.
            if (!error.IsCorruption() || attempt > 0)
            {
                throw std::runtime_error("cannot read settings '" + file.string() + "': " + error.what());
            }
            StartFresh(error.what());
        }
    }
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto value = Read(key, true);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const
{
    return Read(key, false).has_value();
}

void SettingsStore::SetString(std::string_view key, std::string_view value)
{
    std::lock_guard lock(mutex);
    Connection& live = Live();
    // Binding is left to Write, inside its try block, so a value too large to bind is recorded as
    // a write failure too.
    Write(live.set,
          [&](SqliteStatement& statement)
          {
              statement.BindText(1, key);
              statement.BindBlob(2, value);
          });
}

void SettingsStore::DeleteKey(std::string_view key)
{
    std::lock_guard lock(mutex);
    Connection& live = Live();
    Write(live.remove, [&](SqliteStatement& statement) { statement.BindText(1, key); });
}

void SettingsStore::DeleteAll()
{
    std::lock_guard lock(mutex);
    Connection& live = Live();
    Write(live.removeAll, [](SqliteStatement&) {});
}

// The caller holds the mutex, which guards both the statement and writeFailure.
void SettingsStore::Write(SqliteStatement& statement, const std::function<void(SqliteStatement&)>& bind)
{
    // One statement outside any explicit transaction is one commit: it lands whole or not at all.
    try
    {
        StatementRun run(statement);
        bind(statement);
        run->Step();
    }
    catch (const SqliteError& error)
    {
        const std::string message = "cannot save settings '" + file.string() + "': " + error.what();
        // Later failures still throw but don't overwrite the first message, which is closest to
        // the cause.
        if (!writeFailure)
        {
            writeFailure = message;
        }
        throw std::runtime_error(message);
    }
    // Reached only after the step succeeded and the statement was reset.
    SyncCommittedStorage();
}

std::optional<std::string> SettingsStore::WriteFailure() const
{
    std::lock_guard lock(mutex);
    return writeFailure;
}

} // namespace Engine
