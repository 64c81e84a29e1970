#pragma once
// Settings writes off the frame: a worker thread commits each value with the store's full durability
// (one SQLite commit, flushed to disk), so the frame that saves the profile never waits for the disk.
// A kill at any moment leaves the last committed value whole; a value still queued then is lost, as a
// save a moment later would have been. On a build without threads each write is committed at once.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Engine
{

class SettingsStore;

/// Queues writes to one settings store and commits them on its own thread, the latest value of each key
/// only. Write, Pending and Flush may be called from any thread.
class SettingsWriter
{
public:
    /// Starts the worker; store must outlive the writer.
    explicit SettingsWriter(SettingsStore& store);
    /// Commits what is still queued, then stops the worker.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    /// Queues value for key, replacing a value of the key still waiting; returns at once.
    void Write(std::string_view key, std::string_view value);
    /// The value queued for key and not yet committed, or nothing.
    std::optional<std::string> Pending(std::string_view key) const;
    /// Waits until everything queued so far is committed or has failed. A failed write is reported by the
    /// store (SettingsStore::WriteFailure) and logged; it is not retried.
    void Flush();

private:
    /// One key's buffer; kept after its value is committed, so that the key's next write copies into
    /// room it already has.
    struct Slot
    {
        std::string value;
        bool held = false; ///< value is waiting (in queued) or being committed (in writing)
    };

    void Run();

    SettingsStore& store;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Slot, std::less<>> queued;
    std::map<std::string, Slot, std::less<>> writing; ///< taken by the worker, being committed
    std::size_t waiting = 0;                          ///< slots of queued that hold a value
    bool committing = false;
    bool stopping = false;
    std::thread worker;
};

} // namespace Engine
