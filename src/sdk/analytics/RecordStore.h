#pragma once
// The analytics SDK's own SQLite file in the data folder: the records not yet taken by a collector, a
// tally of everything ever recorded (kept after upload, for the summary) and the last error reports.

#include "sdk/analytics/Record.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Analytics
{

/// One stored record with its place in the queue.
struct StoredRecord
{
    /// Position in the queue; a later record has a larger one.
    std::int64_t Seq = 0;
    /// The record as sent (ToJson's form, one line).
    std::string Json;
};

/// One line of the tally: how often an event was recorded, in all or with one value of a facet.
struct TallyRow
{
    /// The event name.
    std::string Name;
    /// The parameter the value belongs to; empty for the count of all the event's records.
    std::string Facet;
    /// The parameter's value as text; empty when Facet is empty.
    std::string FacetValue;
    /// Records counted.
    std::int64_t Count = 0;
};

/// The records of one SQLite file in write-ahead-log mode. One instance per thread; several instances
/// (threads or processes) may use the same file. Every method throws std::runtime_error on failure.
class RecordStore
{
public:
    /// Name of the file inside the data folder.
    static constexpr const char* DEFAULT_FILE_NAME = "analytics.db";
    /// Error reports kept for the summary.
    static constexpr int RECENT_ERRORS_KEPT = 20;
    /// How long a write waits for another connection's lock.
    static constexpr int BUSY_TIMEOUT_MS = 5000; ///< milliseconds
    /// Most memory the connection keeps of the file's pages: SQLite's default (2 MiB) would grow with
    /// the file over months of play, and an insert touches only a few pages.
    static constexpr int PAGE_CACHE_KIB = 256; ///< KiB

    /// Opens the file, creating it when missing. A file that is not a database or is damaged is renamed
    /// to "<name>.corrupt-<time>" (logged) and replaced by an empty one.
    explicit RecordStore(const std::filesystem::path& file);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    /// Stores the records in one transaction and counts them in the tally: every event once under its
    /// name and once per facet it carries (facets: parameter names whose values are counted apart).
    /// Then keeps at most maxRecords queued, dropping the oldest; returns how many were dropped.
    std::size_t Append(const std::vector<Record>& records, const std::vector<std::string>& facets,
                       std::size_t maxRecords);
    /// Up to count of the oldest queued records, oldest first.
    std::vector<StoredRecord> Oldest(std::size_t count);
    /// Removes the queued records with first <= Seq <= last.
    void Remove(std::int64_t first, std::int64_t last);
    /// Records queued.
    std::size_t Count();
    /// The ids of every queued record, oldest first.
    std::vector<std::string> QueuedIds();
    /// The tally, ordered by name, facet and value.
    std::vector<TallyRow> Tally();
    /// The last error reports (ToJson's form), newest first.
    std::vector<std::string> RecentErrors();
    /// The database file.
    const std::filesystem::path& File() const { return file; }

private:
    struct Connection;

    std::filesystem::path file;
    std::unique_ptr<Connection> connection;
};

} // namespace Sdk::Analytics
