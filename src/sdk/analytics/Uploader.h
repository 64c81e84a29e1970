#pragma once
// Sends the stored records to a collector in batches, on a thread of its own, and removes a batch only
// once the collector has acknowledged it.
//
// The exchange: POST <collector> with Content-Type application/json and the body
// {"records":[<record>,...]} (each record in ToJson's form, oldest first). The collector answers a 2xx
// status with the body {"accepted":N}, N the number of records it was sent. Anything else (no answer,
// an answer past the time limit, another status, a redirect, a body that is not that acknowledgement,
// such as a captive portal's page) leaves the batch stored and the next attempt waits longer.

#include "sdk/analytics/RecordStore.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Sdk::Analytics
{

/// How the uploader sends.
struct UploadSettings
{
    /// The collector's http:// or https:// address; secrets in its query never reach the log.
    std::string CollectorUrl;
    /// Records per request.
    std::size_t BatchSize = 50;
    /// Longest wait for one answer, seconds.
    double TimeLimit = 10;
    /// Wait after the first failure, seconds; doubled after each further failure in a row.
    double RetryBase = 2;
    /// Longest wait between attempts, seconds.
    double RetryCap = 300;
    /// Look for new records this often when nobody asks for a send, seconds.
    double IdleCheck = 5;
};

/// The upload thread over one store file.
class Uploader
{
public:
    /// Opens its own connection to the store's file and starts the thread; throws std::runtime_error
    /// when the file cannot be opened.
    Uploader(const std::filesystem::path& storeFile, UploadSettings settings);
    /// Stops the thread, aborting a running request; the batch in flight stays stored.
    ~Uploader();
    Uploader(const Uploader&) = delete;
    Uploader& operator=(const Uploader&) = delete;

    /// Asks for a send now; a wait after failures is kept.
    void Wake();
    /// Batches the collector has acknowledged so far.
    std::size_t AcceptedBatches() const { return acceptedBatches.load(); }
    /// Attempts that failed so far.
    std::size_t FailedAttempts() const { return failedAttempts.load(); }

private:
    void Run(std::unique_ptr<RecordStore> store);
    bool SendBatch(RecordStore& store);
    double Now() const;

    UploadSettings settings;
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool woken = false;
    std::atomic<std::size_t> acceptedBatches{0};
    std::atomic<std::size_t> failedAttempts{0};
    std::thread thread;
};

} // namespace Sdk::Analytics
