#include "game/Common/Prefs.h"

#include "engine/core/Installed.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"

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
    const std::string text = store.GetString(key, "");
    if (text.empty())
    {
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
    Require().SetString(key, Engine::WriteJson(record));
}

} // namespace Tarvik::Common
