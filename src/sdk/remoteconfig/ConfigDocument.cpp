#include "sdk/remoteconfig/ConfigDocument.h"

#include "engine/storage/JsonRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Sdk::RemoteConfig
{

ConfigValues ParseConfigDocument(std::string_view text, const std::string& source)
{
    // A document of text values is one level deep; a server's answer nested without end is refused before it
    // is parsed, like every other text the game reads.
    if (Engine::FindTooDeep(text, Engine::MAX_JSON_DEPTH))
    {
        throw ConfigDocumentError(fmt::format("{}: expected a JSON document nested at most {} levels deep",
                                              source, Engine::MAX_JSON_DEPTH));
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        throw ConfigDocumentError(fmt::format("{}: expected a JSON document", source));
    }
    if (!json.is_object())
    {
        throw ConfigDocumentError(
            fmt::format("{}: expected an object of keys, found {}", source, json.type_name()));
    }
    ConfigValues values;
    for (const auto& [key, value] : json.items())
    {
        if (key.empty())
        {
            throw ConfigDocumentError(fmt::format("{}: expected a non-empty key", source));
        }
        // Values travel as text; the game converts them to the type it asks for.
        if (!value.is_string())
        {
            throw ConfigDocumentError(fmt::format("{}: field '{}': expected a text value, found {}", source,
                                                  key, value.type_name()));
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

} // namespace Sdk::RemoteConfig
