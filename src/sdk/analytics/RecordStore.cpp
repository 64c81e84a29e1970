/*
 * Keeps a queue of records, a running tally and the latest error reports in one SQLite database.
 * Append writes all three in a single transaction, so they change together or not at all. A
 * consumer reads a batch with Oldest and later deletes it by its Seq range with Remove; reading
 * alone claims nothing. Opening checks the file first, and a damaged one is moved aside for an
 * empty replacement. The statements used for queueing and counting are prepared once per
 * connection and reused.
 */
#include "sdk/analytics/RecordStore.h"

#include "engine/storage/JsonRecord.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/SqliteConnection.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace Sdk::Analytics
{
namespace
{

// Every write is one short transaction in write-ahead-log mode: a killed process leaves the last
// committed transaction whole, and the uploader's reads never wait for the writer.
Engine::SqliteConnection& Configured(Engine::SqliteConnection& db)
{
    // Set first, because the statements below may themselves meet a lock held by another
    // connection.
    db.SetBusyTimeout(RecordStore::BUSY_TIMEOUT_MS);
    // A sound database answers with the single row "ok"; otherwise the rows describe problems.
    // Failure is raised as SqliteError because that is the type the RecordStore constructor
    // catches to decide on a replacement.
    const auto check = db.Query("PRAGMA quick_check");
    if (check.size() != 1 || check.front() != "ok")
    {
        throw Engine::SqliteError(
            SQLITE_CORRUPT, "quick_check: " + (check.empty() ? std::string("no result") : check.front()));
    }
    // SQLite answers with the mode now in force instead of failing when it cannot switch, so the
    // answer has to be compared. Another mode is only logged, and the store goes on with it.
    const auto mode = db.Query("PRAGMA journal_mode = WAL");
    if (mode.empty() || mode.front() != "wal")
    {
        spdlog::warn("[Analytics] write-ahead log unavailable, journal mode is '{}'",
                     mode.empty() ? std::string() : mode.front());
    }
    // NORMAL in WAL mode writes every commit to the log before returning: a killed process loses
    // nothing; only a power cut may lose the last commits, which costs far less than a sync per batch.
    db.Query("PRAGMA cache_size = -" + std::to_string(RecordStore::PAGE_CACHE_KIB));
    // AUTOINCREMENT keeps a seq from being reused after its row is deleted, so a larger seq means
    // a later record even once the queue has been emptied. The tally's primary key is the conflict
    // target its counting statement relies on.
    db.Query(
        "PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS records (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
        "id TEXT NOT NULL UNIQUE, body TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS tally (name TEXT NOT NULL, facet TEXT NOT NULL, value TEXT NOT NULL, "
        "count INTEGER NOT NULL, PRIMARY KEY (name, facet, value));"
        "CREATE TABLE IF NOT EXISTS recent_errors (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
        "body TEXT NOT NULL)");
    return db;
}

// Gives the text under which a facet value is counted. The number 3 and the text "3" therefore
// share a tally row, and fmt writes 0.1 as "0.1" where std::to_string would give "0.100000".
std::string FacetText(const Value& value)
{
    struct Writer
    {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Writer{}, value);
}

} // namespace

struct RecordStore::Connection
{
    // Declared first so that it closes after every statement is finalized.
    Engine::SqliteConnection db;
    // Must stay the first statement after db: members are initialised in declaration order, and
    // this one's initialiser runs Configured, which creates the tables the other statements are
    // compiled against.
    Engine::SqliteStatement insert;
    Engine::SqliteStatement count;
    Engine::SqliteStatement tally;
    Engine::SqliteStatement addError;
    // With 20 to keep and a newest seq of 25, rows up to 5 go and 6 to 25 stay. Parameters are
    // bound as text, hence the casts here and below.
    Engine::SqliteStatement trimErrors;
    Engine::SqliteStatement dropOldest;
    Engine::SqliteStatement oldest;
    Engine::SqliteStatement remove;

    explicit Connection(const std::filesystem::path& file)
        : db(file),
          insert(Configured(db).Prepare("INSERT OR IGNORE INTO records (id, body) VALUES (?1, ?2)")),
          count(db.Prepare("SELECT COUNT(*) FROM records")),
          tally(db.Prepare("INSERT INTO tally (name, facet, value, count) VALUES (?1, ?2, ?3, 1) "
                           "ON CONFLICT (name, facet, value) DO UPDATE SET count = count + 1")),
          addError(db.Prepare("INSERT INTO recent_errors (body) VALUES (?1)")),
          trimErrors(db.Prepare("DELETE FROM recent_errors WHERE seq <= "
                                "(SELECT MAX(seq) FROM recent_errors) - CAST(?1 AS INTEGER)")),
          dropOldest(db.Prepare("DELETE FROM records WHERE seq IN "
                                "(SELECT seq FROM records ORDER BY seq LIMIT CAST(?1 AS INTEGER))")),
          oldest(db.Prepare("SELECT seq, body FROM records ORDER BY seq LIMIT CAST(?1 AS INTEGER)")),
          remove(
              db.Prepare("DELETE FROM records WHERE seq BETWEEN CAST(?1 AS INTEGER) AND CAST(?2 AS INTEGER)"))
    {
    }

    // Binds the texts to ?1, ?2 and so on, then steps to the end, discarding any rows. The views
    // must outlive the call; temporaries in the caller's braces do.
    void Run(Engine::SqliteStatement& statement, std::initializer_list<std::string_view> texts)
    {
        Engine::StatementRun run(statement);
        int index = 1;
        for (const std::string_view text : texts)
        {
            run->BindText(index++, text);
        }
        while (run->Step())
        {
        }
    }

    std::size_t Queued()
    {
        Engine::StatementRun run(count);
        // COUNT(*) yields one row even for an empty table, so there is a column to read.
        run->Step();
        return static_cast<std::size_t>(std::stoll(run->ColumnBytes(0)));
    }
};

RecordStore::RecordStore(const std::filesystem::path& file) : file(file)
{
    try
    {
        connection = std::make_unique<Connection>(file);
    }
    catch (const Engine::SqliteError& error)
    {
        if (!error.IsCorruption())
        {
            throw std::runtime_error("cannot open the analytics store '" + file.string() +
                                     "': " + error.what());
        }
        // The failed Connection has already been destroyed during unwinding, so its own handle no
        // longer holds the file when it is moved.
        const auto moved = Engine::MoveAside(file, std::chrono::system_clock::now());
        spdlog::error("[Analytics] '{}' is damaged ({}); moved it to '{}' and started an empty store",
                      file.string(), error.what(), moved.string());
        connection = std::make_unique<Connection>(file);
    }
}

// Defaulted here because unique_ptr needs the complete Connection type to delete it.
RecordStore::~RecordStore() = default;

std::size_t RecordStore::Append(const std::vector<Record>& records, const std::vector<std::string>& facets,
                                std::size_t maxRecords)
{
    auto& c = *connection;
    // Takes the write lock at once, so any waiting happens before work is done. It stands outside
    // the try because there is nothing to roll back if it fails.
    c.db.Query("BEGIN IMMEDIATE");
    try
    {
        for (const Record& record : records)
        {
            const std::string body = Engine::WriteJson(ToJson(record));
            // A record whose id is already queued is ignored here, leaving the first body and its
            // place in the queue.
            c.Run(c.insert, {record.Id, body});
            if (record.Kind == RecordKind::Error)
            {
                c.Run(c.addError, {body});
                c.Run(c.trimErrors, {std::to_string(RECENT_ERRORS_KEPT)});
            }
            // Events are counted under their own name, but all errors together under "error",
            // whatever their group.
            const std::string kindName =
                record.Kind == RecordKind::Event ? record.Name : KindName(record.Kind);
            c.Run(c.tally, {kindName, "", ""});
            for (const auto& [name, value] : record.Fields)
            {
                for (const std::string& facet : facets)
                {
                    if (record.Kind == RecordKind::Event && facet == name)
                    {
                        // With "item" among the facets, an event "buy" carrying item = 3 adds one
                        // to its total above and one to (buy, item, 3). A facet the event lacks
                        // adds no row.
                        c.Run(c.tally, {record.Name, facet, FacetText(value)});
                    }
                }
            }
        }
        std::size_t dropped = 0;
        // Counted after the inserts and inside the transaction: 1003 queued with a limit of 1000
        // drops the 3 lowest seqs, which can include records just added.
        const std::size_t queued = c.Queued();
        if (queued > maxRecords)
        {
            dropped = queued - maxRecords;
            c.Run(c.dropOldest, {std::to_string(dropped)});
        }
        c.db.Query("COMMIT");
        return dropped;
    }
    catch (...)
    {
        c.db.Query("ROLLBACK");
        throw;
    }
}

std::vector<StoredRecord> RecordStore::Oldest(std::size_t count)
{
    Engine::StatementRun run(connection->oldest);
    run->BindText(1, std::to_string(count));
    std::vector<StoredRecord> rows;
    while (run->Step())
    {
        rows.push_back({std::stoll(run->ColumnBytes(0)), run->ColumnBytes(1)});
    }
    return rows;
}

// Both ends are included, and seqs already dropped by Append are simply not found. Records queued
// after the batch was read have larger seqs and stay.
void RecordStore::Remove(std::int64_t first, std::int64_t last)
{
    connection->Run(connection->remove, {std::to_string(first), std::to_string(last)});
}

std::size_t RecordStore::Count()
{
    return connection->Queued();
}

std::vector<std::string> RecordStore::QueuedIds()
{
    return connection->db.Query("SELECT id FROM records ORDER BY seq");
}

std::vector<TallyRow> RecordStore::Tally()
{
    // The cast puts "2" before "10", which plain text order would reverse. Texts without a leading
    // number cast to 0 and are then ordered by the text itself.
    auto statement =
        connection->db.Prepare("SELECT name, facet, value, count FROM tally ORDER BY name, facet, "
                               "CAST(value AS INTEGER), value");
    Engine::StatementRun run(statement);
    std::vector<TallyRow> rows;
    while (run->Step())
    {
        rows.push_back(
            {run->ColumnBytes(0), run->ColumnBytes(1), run->ColumnBytes(2), std::stoll(run->ColumnBytes(3))});
    }
    return rows;
}

std::vector<std::string> RecordStore::RecentErrors()
{
    return connection->db.Query("SELECT body FROM recent_errors ORDER BY seq DESC");
}

} // namespace Sdk::Analytics
