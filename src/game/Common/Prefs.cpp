#include "game/Common/Prefs.h"

#include "engine/core/Installed.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonTextWriter.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsWriter.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

namespace Tarvik::Common
{
namespace
{

Engine::SettingsStore& Require()
{
    auto* store = Engine::Installed<Engine::SettingsStore>::Get();
    if (store == nullptr)
    {
        throw std::logic_error("[Prefs] No settings store: the app's wiring must install one at start-up.");
    }
    return *store;
}

} // namespace

Engine::SettingsStore* Prefs::Store()
{
    return Engine::Installed<Engine::SettingsStore>::Get();
}

bool Prefs::LoadRecord(const char* key, const char* asideKey,
                       const std::function<void(const nlohmann::ordered_json&)>& read)
{
    Engine::SettingsStore& store = Require();
    auto* writer = Engine::Installed<Engine::SettingsWriter>::Get();
    const std::string text = [&]
    {
        auto pending = writer ? writer->Pending(key) : std::nullopt;
        return pending ? std::move(*pending) : store.GetString(key, "");
    }();
    if (text.empty())
    {
        // A key that is there but empty was written by something that failed half-way: say so and leave a
        // trace under the aside key, rather than replacing it without a word.
        if (store.HasKey(key))
        {
            store.SetString(asideKey, text);
            spdlog::error("[Prefs] The stored \"{}\" is empty; it is noted under \"{}\" and a new record is "
                          "used.",
                          key, asideKey);
        }
        return false;
    }
    // A stored text that cannot be read must not keep the game from starting: it is moved aside (so it
    // can still be looked at or repaired by hand) and the caller starts from a fresh record, which its
    // next save writes over the broken one. Only the latest broken text is kept.
    try
    {
        read(Engine::ParseJsonText(text, key));
        return true;
    }
    catch (const Engine::DataError& error)
    {
        store.SetString(asideKey, text);
        spdlog::error("[Prefs] The stored \"{}\" could not be read ({}); it is kept under \"{}\" and a new "
                      "record is used.",
                      key, error.what(), asideKey);
        return false;
    }
}

void Prefs::SaveRecord(const char* key, const nlohmann::ordered_json& record)
{
    Engine::SettingsStore& store = Require();
    // One kept text per thread: the profile is saved every few seconds of play, and its text then fits
    // in the room the last one left, so saving allocates nothing on the frame.
    thread_local Engine::JsonTextWriter text;
    const std::string_view written = text.Write(record);
    // With a writer installed (the app's wiring) the commit happens on its thread, off the frame.
    if (auto* writer = Engine::Installed<Engine::SettingsWriter>::Get())
    {
        writer->Write(key, written);
        return;
    }
    store.SetString(key, written);
}

bool Prefs::DeleteAll()
{
    Engine::SettingsStore* store = Store();
    if (store == nullptr)
    {
        return false;
    }
    // A save queued before the reset would otherwise commit after it and restore the old record.
    if (auto* writer = Engine::Installed<Engine::SettingsWriter>::Get())
    {
        writer->Flush();
    }
    store->DeleteAll();
    return true;
}

} // namespace Tarvik::Common
