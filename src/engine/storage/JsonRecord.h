#pragma once
// Plain data records as JSON text: parse and load with errors that name the source, write with the
// keys kept in their order. JsonReader (included here) reads a record's fields strictly.

#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

/// Deepest nesting of arrays and objects a data text may have: deeper texts are refused before parsing,
/// so no reader or copy of the document recurses deeper than this.
constexpr int MAX_JSON_DEPTH = 128; ///< levels of arrays and objects

/// Parses JSON text; throws DataError "<sourceName>: invalid JSON at line L, column C: <what>", also for
/// nesting deeper than MAX_JSON_DEPTH and for a number beyond the range of a double.
nlohmann::ordered_json ParseJsonText(std::string_view text, std::string_view sourceName);

/// The position of the first array or object that opens deeper than maxDepth (1-based line and column),
/// or nothing; strings are skipped, so brackets inside them do not count.
struct TextPosition
{
    std::size_t line = 1;   ///< 1-based line
    std::size_t column = 1; ///< 1-based column, in bytes
};
std::optional<TextPosition> FindTooDeep(std::string_view text, int maxDepth);

/// Reads and parses a JSON file; throws DataError "<file>: cannot be read" when it cannot be read, and
/// the parse error of ParseJsonText with the file as source.
nlohmann::ordered_json LoadJsonFile(const std::filesystem::path& file);

/// The value as JSON text with keys in their order: on one line when indent is negative, else
/// pretty-printed with indent spaces per level. Throws nlohmann::json::type_error on invalid UTF-8.
std::string WriteJson(const nlohmann::ordered_json& value, int indent = -1);

} // namespace Engine
