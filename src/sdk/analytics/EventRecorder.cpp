#include "sdk/analytics/EventRecorder.h"

#include "sdk/analytics/RecordStore.h"

#include "engine/core/Threads.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <utility>

namespace Sdk::Analytics
{
namespace
{

// Records that arrive together share one transaction; a short pause lets a burst gather first.
constexpr auto GATHER_TIME = std::chrono::milliseconds(20);
// Written records kept for reuse at most.
constexpr std::size_t MAX_SPARE_RECORDS = 8;
// After a failed write the batch is tried again this much later.
constexpr auto RETRY_WRITE_AFTER = std::chrono::seconds(1);

} // namespace

EventRecorder::EventRecorder(RecorderSettings settingsIn) : settings(std::move(settingsIn))
{
    auto store = std::make_unique<RecordStore>(settings.File);
    if constexpr (!Engine::THREADS_AVAILABLE)
    {
        // Without threads each record is written as it is handed over (the store is in memory there).
        inlineStore = std::move(store);
        if (!settings.Upload.CollectorUrl.empty())
        {
            spdlog::warn("[Analytics] this build keeps the records local: uploads need threads");
        }
        return;
    }
    if (!settings.Upload.CollectorUrl.empty())
    {
        uploader = std::make_unique<Uploader>(settings.File, settings.Upload);
    }
    writer = std::thread([this, owned = std::move(store)]() mutable { Write(std::move(owned)); });
}

EventRecorder::~EventRecorder()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (writer.joinable())
    {
        writer.join();
    }
    uploader.reset();
}

std::string EventRecorder::RecordEvent(std::string name, Values parameters)
{
    return Hand({NewRecordId(), RecordKind::Event, std::move(name), NowMs(), std::move(parameters)});
}

std::string EventRecorder::RecordProfile(Values attributes)
{
    return Hand({NewRecordId(), RecordKind::Profile, "profile", NowMs(), std::move(attributes)});
}

void EventRecorder::UpdateProfile(const Values& attributes)
{
    Record record;
    if (!inlineStore)
    {
        std::lock_guard lock(mutex);
        if (!spare.empty())
        {
            record = std::move(spare.back());
            spare.pop_back();
        }
    }
    NewRecordIdInto(record.Id);
    record.Kind = RecordKind::Profile;
    record.Name = "profile";
    record.TimeMs = NowMs();
    // Element by element, so that each name and text reuses the storage it had in the record's last use.
    record.Fields.resize(attributes.size());
    for (std::size_t i = 0; i < attributes.size(); ++i)
    {
        record.Fields[i] = attributes[i];
    }
    // No copy of the id is made: nobody asks for it.
    Queue(std::move(record));
}

std::string EventRecorder::RecordError(std::string group, std::string message, std::string exceptionText)
{
    Values fields{{"group", group}, {"message", std::move(message)}, {"exception", std::move(exceptionText)}};
    return Hand({NewRecordId(), RecordKind::Error, std::move(group), NowMs(), std::move(fields)});
}

std::string EventRecorder::Hand(Record record)
{
    std::string id = record.Id;
    Queue(std::move(record));
    return id;
}

void EventRecorder::Queue(Record record)
{
    if (inlineStore)
    {
        WriteNow(std::move(record));
        return;
    }
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(record));
        ++handed;
    }
    changed.notify_all();
}

void EventRecorder::Flush()
{
    {
        std::lock_guard lock(mutex);
        flushWanted = true;
    }
    changed.notify_all();
}

void EventRecorder::WriteNow(Record record)
{
    try
    {
        const std::size_t droppedNow = inlineStore->Append(std::vector<Record>{std::move(record)},
                                                           settings.Facets, settings.MaxStoredRecords);
        dropped += droppedNow;
        ++handed;
        ++written;
    }
    catch (const std::exception& error)
    {
        spdlog::error("[Analytics] cannot write a record to '{}': {}", settings.File.string(), error.what());
    }
}

void EventRecorder::WaitWritten()
{
    std::unique_lock lock(mutex);
    const std::size_t target = handed;
    flushWanted = true;
    changed.notify_all();
    changed.wait(lock, [&] { return written >= target; });
}

void EventRecorder::Write(std::unique_ptr<RecordStore> store)
{
    std::unique_lock lock(mutex);
    std::vector<Record> batch;
    for (;;)
    {
        changed.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty() && stopping)
        {
            return;
        }
        if (!flushWanted && !stopping)
        {
            changed.wait_for(lock, GATHER_TIME, [&] { return stopping || flushWanted; });
        }
        // The batch's storage from the last round goes back to the queue.
        batch.swap(queue);
        const bool wakeUploader = flushWanted;
        flushWanted = false;
        lock.unlock();
        try
        {
            const std::size_t droppedNow = store->Append(batch, settings.Facets, settings.MaxStoredRecords);
            if (droppedNow > 0)
            {
                dropped += droppedNow;
                spdlog::warn("[Analytics] the store keeps at most {} records: dropped the {} oldest",
                             settings.MaxStoredRecords, droppedNow);
            }
            if (uploader && wakeUploader)
            {
                uploader->Wake();
            }
            lock.lock();
            written += batch.size();
            // Kept for the next profile updates, up to the most a burst has needed. Only profile records:
            // an event's few fields would leave a reused record growing its field list and texts again.
            for (Record& record : batch)
            {
                if (record.Kind == RecordKind::Profile && spare.size() < MAX_SPARE_RECORDS)
                {
                    spare.push_back(std::move(record));
                }
            }
            batch.clear();
            changed.notify_all();
        }
        catch (const std::exception& error)
        {
            spdlog::error("[Analytics] cannot write {} records to '{}': {}; trying again", batch.size(),
                          settings.File.string(), error.what());
            lock.lock();
            queue.insert(queue.begin(), std::make_move_iterator(batch.begin()),
                         std::make_move_iterator(batch.end()));
            batch.clear();
            flushWanted = flushWanted || wakeUploader;
            if (!stopping)
            {
                changed.wait_for(lock, RETRY_WRITE_AFTER, [&] { return stopping; });
            }
            else
            {
                // At exit a store that keeps failing must not hold the game open.
                return;
            }
        }
    }
}

} // namespace Sdk::Analytics
