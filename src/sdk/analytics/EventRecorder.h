#pragma once
// The event analytics SDK as the game sees it: events, profile attributes and error reports are handed
// over in a few microseconds and written to the SDK's SQLite file by a thread of its own, one
// transaction per batch; an Uploader sends them on when a collector is configured.

#include "sdk/analytics/Record.h"
#include "sdk/analytics/Uploader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sdk::Analytics
{

class RecordStore;

/// What the recorder writes where.
struct RecorderSettings
{
    /// The SQLite file (RecordStore::DEFAULT_FILE_NAME in the data folder).
    std::filesystem::path File;
    /// Parameter names whose values the tally counts apart (for example a level number).
    std::vector<std::string> Facets;
    /// Records kept at most while no collector takes them; the oldest go first, with a logged count.
    std::size_t MaxStoredRecords = 20000;
    /// How the records are sent; an empty CollectorUrl keeps every record local.
    UploadSettings Upload;
};

/// Records and keeps analytics data. The Record and Flush calls never touch the disk or the network
/// and may come from any thread.
class EventRecorder
{
public:
    /// Opens the store (throws std::runtime_error when it cannot) and starts the writer, and the
    /// uploader when a collector is configured.
    explicit EventRecorder(RecorderSettings settings);
    /// Writes everything handed over, then stops the uploader (a batch in flight stays stored).
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    /// An event with its parameters; returns the record's id.
    std::string RecordEvent(std::string name, Values parameters);
    /// The user's profile attributes; returns the record's id.
    std::string RecordProfile(Values attributes);
    /// The same, copied into a record the writer is done with (a periodic save asks the heap for
    /// nothing once the records have made one round); no id is made for the caller.
    void UpdateProfile(const Values& attributes);
    /// An error report; exceptionText is empty when there was no exception. Returns the record's id.
    std::string RecordError(std::string group, std::string message, std::string exceptionText);
    /// Writes what is handed over without waiting for the next batch and asks the uploader to send it.
    void Flush();
    /// Blocks until everything handed over before the call is in the file.
    void WaitWritten();
    /// Records dropped from the store to keep it under MaxStoredRecords, in this run.
    std::size_t DroppedCount() const { return dropped.load(); }
    /// The uploader, or null when there is no collector.
    const Uploader* Upload() const { return uploader.get(); }
    /// The settings it was made with.
    const RecorderSettings& Settings() const { return settings; }

private:
    std::string Hand(Record record);
    void Queue(Record record);
    void Write(std::unique_ptr<RecordStore> store);
    void WriteNow(Record record);

    RecorderSettings settings;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Record> queue;
    /// Records already written, handed back by the writer with their texts' storage.
    std::vector<Record> spare;
    std::size_t handed = 0;
    std::size_t written = 0;
    bool flushWanted = false;
    bool stopping = false;
    std::atomic<std::size_t> dropped{0};
    std::unique_ptr<Uploader> uploader;
    /// The store written on the caller's thread, on a build without threads; null otherwise.
    std::unique_ptr<RecordStore> inlineStore;
    std::thread writer;
};

} // namespace Sdk::Analytics
