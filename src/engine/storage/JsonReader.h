#pragma once
// Reads one JSON object field by field, strictly: a wrong kind, a missing field or a field nobody read
// throws a DataError that names the source, the dotted field path and what was expected.

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// A strict typed view of one JSON object of a config record. Readers made by Object() and
/// ObjectArray() share the parsed document, so they stay valid after the reader that made them goes.
class JsonReader
{
public:
    /// Reads object (copied once); source names the file in errors, path is this object's field path.
    /// Throws DataError when the value is not an object.
    JsonReader(const nlohmann::ordered_json& object, std::string source, std::string path = "");
    /// As above, taking the document without a copy.
    JsonReader(nlohmann::ordered_json&& object, std::string source, std::string path = "");

    /// A whole number in 32-bit signed range; floats like 2.5 or 2.0 are refused.
    int Int(std::string_view field);
    /// A number; integers are accepted too.
    float Float(std::string_view field);
    /// true or false.
    bool Bool(std::string_view field);
    /// A string.
    std::string String(std::string_view field);
    /// A nested object, with its own Finish().
    JsonReader Object(std::string_view field);
    /// An array of objects, each with its own Finish().
    std::vector<JsonReader> ObjectArray(std::string_view field);
    /// An array of numbers.
    std::vector<float> FloatArray(std::string_view field);
    /// An array of 32-bit integers.
    std::vector<int> IntArray(std::string_view field);
    /// An array of strings.
    std::vector<std::string> StringArray(std::string_view field);
    /// The field's value as it is, of any kind; it must be present.
    const nlohmann::ordered_json& Raw(std::string_view field);

    /// Int(field) when present, else fallback; a present value of the wrong kind still throws.
    int IntOr(std::string_view field, int fallback);
    /// Float(field) when present, else fallback; a present value of the wrong kind still throws.
    float FloatOr(std::string_view field, float fallback);
    /// Bool(field) when present, else fallback; a present value of the wrong kind still throws.
    bool BoolOr(std::string_view field, bool fallback);
    /// String(field) when present, else fallback; a present value of the wrong kind still throws.
    std::string StringOr(std::string_view field, std::string fallback);

    /// True when the object has the field (does not count as reading it).
    bool Has(std::string_view field) const;
    /// Throws DataError "unexpected field" for the first field of this object that was never read.
    void Finish() const;

    /// The source named in errors.
    const std::string& Source() const { return source; }
    /// This object's field path; empty for the top level.
    const std::string& Path() const { return path; }

private:
    JsonReader(std::shared_ptr<const nlohmann::ordered_json> document, const nlohmann::ordered_json* object,
               std::string source, std::string path);

    const nlohmann::ordered_json* Find(std::string_view field);
    const nlohmann::ordered_json& Require(std::string_view field, const char* expected);
    std::string FieldPath(std::string_view field) const;
    [[noreturn]] void Fail(const std::string& field, const char* expected,
                           const nlohmann::ordered_json* found) const;
    int ToInt(const nlohmann::ordered_json& value, const std::string& field) const;
    float ToFloat(const nlohmann::ordered_json& value, const std::string& field) const;
    const nlohmann::ordered_json& Array(std::string_view field, const char* expected);

    std::shared_ptr<const nlohmann::ordered_json> document;
    const nlohmann::ordered_json* object;
    std::string source;
    std::string path;
    std::set<std::string, std::less<>> read;
};

} // namespace Engine
