#include "engine/storage/SettingsWriter.h"

#include "engine/core/Threads.h"
#include "engine/storage/SettingsStore.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <utility>

namespace Engine
{

namespace
{

void Commit(SettingsStore& store, const std::string& key, const std::string& value)
{
    try
    {
        store.SetString(key, value);
    }
    catch (const std::exception& error)
    {
        // The store keeps the first failure for the game's loops, which end the run on it.
        spdlog::error("[Settings] {}", error.what());
    }
}

} // namespace

SettingsWriter::SettingsWriter(SettingsStore& store) : store(store)
{
    if constexpr (THREADS_AVAILABLE)
    {
        worker = std::thread([this] { Run(); });
    }
}

SettingsWriter::~SettingsWriter()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (worker.joinable())
    {
        worker.join();
    }
}

void SettingsWriter::Write(std::string_view key, std::string_view value)
{
    if constexpr (!THREADS_AVAILABLE)
    {
        // Without threads the commit is made at once, on the caller's thread.
        Commit(store, std::string(key), std::string(value));
        return;
    }
    {
        std::lock_guard lock(mutex);
        queued.insert_or_assign(std::string(key), std::string(value));
    }
    changed.notify_all();
}

std::optional<std::string> SettingsWriter::Pending(std::string_view key) const
{
    std::lock_guard lock(mutex);
    if (const auto it = queued.find(key); it != queued.end())
    {
        return it->second;
    }
    if (const auto it = writing.find(key); it != writing.end())
    {
        return it->second;
    }
    return std::nullopt;
}

void SettingsWriter::Flush()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return queued.empty() && writing.empty(); });
}

void SettingsWriter::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        changed.wait(lock, [this] { return stopping || !queued.empty(); });
        if (queued.empty())
        {
            return; // stopping, and everything queued before is committed
        }
        writing = std::exchange(queued, {});
        lock.unlock();
        for (const auto& [key, value] : writing)
        {
            Commit(store, key, value);
        }
        lock.lock();
        writing.clear();
        changed.notify_all();
    }
}

} // namespace Engine
