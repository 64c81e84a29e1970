#pragma once
// JSON text written again and again into one kept string, for records saved periodically: after the
// first texts the string's room suffices and writing one allocates nothing.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine
{

/// Writes values as one-line JSON text, the same bytes as WriteJson(value), into a string it keeps.
/// Neither copied nor moved: its serializer holds the string it writes into.
class JsonTextWriter
{
public:
    JsonTextWriter();
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    /// The value's text, valid until the next Write. Throws nlohmann::json::type_error on invalid UTF-8.
    std::string_view Write(const nlohmann::ordered_json& value);

private:
    std::string text;
    nlohmann::detail::serializer<nlohmann::ordered_json> serializer;
};

} // namespace Engine
