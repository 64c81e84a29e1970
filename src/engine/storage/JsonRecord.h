#pragma once
// Plain data records as JSON text: parse and load with errors that name the source, write with the
// keys kept in their order. JsonReader (included here) reads a record's fields strictly.

#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{

/// Parses JSON text; throws DataError "<sourceName>: invalid JSON at line L, column C: <what>".
nlohmann::ordered_json ParseJsonText(std::string_view text, std::string_view sourceName);

/// Reads and parses a JSON file; throws DataError "<file>: cannot be read" when it cannot be read, and
/// the parse error of ParseJsonText with the file as source.
nlohmann::ordered_json LoadJsonFile(const std::filesystem::path& file);

/// The value as JSON text with keys in their order: on one line when indent is negative, else
/// pretty-printed with indent spaces per level. Throws nlohmann::json::type_error on invalid UTF-8.
std::string WriteJson(const nlohmann::ordered_json& value, int indent = -1);

} // namespace Engine
