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
        auto it = queued.find(key);
        if (it == queued.end())
        {
            it = queued.try_emplace(std::string(key)).first;
        }
        it->second.value.assign(value);
        if (!it->second.held)
        {
            it->second.held = true;
            ++waiting;
        }
    }
    changed.notify_all();
}

std::optional<std::string> SettingsWriter::Pending(std::string_view key) const
{
    std::lock_guard lock(mutex);
    if (const auto it = queued.find(key); it != queued.end() && it->second.held)
    {
        return it->second.value;
    }
    if (const auto it = writing.find(key); it != writing.end() && it->second.held)
    {
        return it->second.value;
    }
    return std::nullopt;
}

void SettingsWriter::Flush()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waiting == 0 && !committing; });
}

void SettingsWriter::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        changed.wait(lock, [this] { return stopping || waiting > 0; });
        if (waiting == 0)
        {
            return; // stopping, and everything queued before is committed
        }
        // The buffers are swapped, not moved, so both sides keep their room for the next writes.
        for (auto& [key, slot] : queued)
        {
            if (slot.held)
            {
                Slot& taken = writing.try_emplace(key).first->second;
                std::swap(taken.value, slot.value);
                taken.held = true;
                slot.held = false;
            }
        }
        waiting = 0;
        committing = true;
        lock.unlock();
        // Only this thread changes writing; Pending reads it meanwhile, which is safe beside reads.
        for (const auto& [key, slot] : writing)
        {
            if (slot.held)
            {
                Commit(store, key, slot.value);
            }
        }
        lock.lock();
        for (auto& [key, slot] : writing)
        {
            slot.held = false;
        }
        committing = false;
        changed.notify_all();
    }
}

} // namespace Engine
