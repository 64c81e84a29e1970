/*
 * Checks and converts the fields of one JSON object, turning every mismatch into a DataError with
 * a full field path. The typed getters go through Require and Find, and Find records each field it
 * meets in the read set. Finish compares that set with the object's fields, so it belongs after
 * the last getter. Nested readers point into the same shared document but keep their own read
 * sets, so each needs its own Finish call.
 */
#include "engine/storage/JsonReader.h"

#include "engine/storage/DataError.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Engine
{
namespace
{

using Json = nlohmann::ordered_json;

// A null pointer stands for an absent field and gives "nothing", while a JSON null that is present
// gives "null". Booleans are named by value, so a message can say "expected an integer, found
// true".
std::string KindOf(const Json* value)
{
    if (value == nullptr)
    {
        return "nothing";
    }
    switch (value->type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a decimal number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    default:
        return "binary data";
    }
}

// An empty field means the top-level value itself is at fault, and the message then names just the
// source.
std::string Message(const std::string& source, const std::string& field, const std::string& detail)
{
    return field.empty() ? source + ": " + detail : source + ": field '" + field + "': " + detail;
}

[[noreturn]] void Throw(const std::string& source, const std::string& field, const std::string& expected,
                        const std::string& found)
{
    throw DataError(source, field, expected,
                    Message(source, field, "expected " + expected + ", found " + found));
}

std::string ElementPath(const std::string& field, std::size_t index)
{
    return field + "[" + std::to_string(index) + "]";
}

} // namespace

JsonReader::JsonReader(const nlohmann::ordered_json& object, std::string source, std::string path)
    : JsonReader(std::make_shared<const Json>(object), nullptr, std::move(source), std::move(path))
{
}

JsonReader::JsonReader(nlohmann::ordered_json&& object, std::string source, std::string path)
    : JsonReader(std::make_shared<const Json>(std::move(object)), nullptr, std::move(source), std::move(path))
{
}

// Every reader is built here; a null object selects the document's root. The initialiser reads
// this->document because the parameter of that name has been moved from, and this relies on
// document being declared before object in the class.
JsonReader::JsonReader(std::shared_ptr<const nlohmann::ordered_json> document,
                       const nlohmann::ordered_json* object, std::string source, std::string path)
    : document(std::move(document)), object(object != nullptr ? object : this->document.get()),
      source(std::move(source)), path(std::move(path))
{
    // Checking here covers nested readers too, so Object and ObjectArray leave the kind check to
    // this constructor.
    if (!this->object->is_object())
    {
        Throw(this->source, this->path, "an object", KindOf(this->object));
    }
}

std::string JsonReader::FieldPath(std::string_view field) const
{
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

void JsonReader::Fail(const std::string& field, const char* expected,
                      const nlohmann::ordered_json* found) const
{
    Throw(source, field, expected, KindOf(found));
}

// Looks the field up and marks it as read when present, before its kind is checked. Reading a
// field twice is harmless, since read is a set. The pointer leads into the shared document and is
// valid as long as a reader holds that document.
const nlohmann::ordered_json* JsonReader::Find(std::string_view field)
{
    const auto it = object->find(field);
    if (it == object->end())
    {
        return nullptr;
    }
    read.emplace(field);
    return &*it;
}

const nlohmann::ordered_json& JsonReader::Require(std::string_view field, const char* expected)
{
    const Json* value = Find(field);
    // A field holding JSON null counts as present and passes; the caller's kind check is what
    // refuses it.
    if (value == nullptr)
    {
        Fail(FieldPath(field), expected, nullptr);
    }
    return *value;
}

int JsonReader::ToInt(const nlohmann::ordered_json& value, const std::string& field) const
{
    constexpr auto MIN = std::numeric_limits<int>::min();
    constexpr auto MAX = std::numeric_limits<int>::max();
    if (!value.is_number_integer())
    {
        Fail(field, "an integer", &value);
    }
    // Large unsigned values must be compared as unsigned: 18446744073709551615 read as a signed
    // 64-bit number would become -1 and pass the range test.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX)
                             : value.get<std::int64_t>() >= MIN && value.get<std::int64_t>() <= MAX;
    if (!inRange)
    {
        // The kind is right in this case, so the message shows the number itself instead of its
        // kind.
        Throw(source, field, "an integer from " + std::to_string(MIN) + " to " + std::to_string(MAX),
              value.dump());
    }
    return static_cast<int>(value.get<std::int64_t>());
}

float JsonReader::ToFloat(const nlohmann::ordered_json& value, const std::string& field) const
{
    if (!value.is_number())
    {
        Fail(field, "a number", &value);
    }
    const double number = value.get<double>();
    // The test comes before the cast because converting a double beyond float's range is
    // undefined. 1e39 is refused, while 0.1 is rounded to a nearby float.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        Throw(source, field, "a number within float range", value.dump());
    }
    return static_cast<float>(number);
}

int JsonReader::Int(std::string_view field)
{
    return ToInt(Require(field, "an integer"), FieldPath(field));
}

float JsonReader::Float(std::string_view field)
{
    return ToFloat(Require(field, "a number"), FieldPath(field));
}

bool JsonReader::Bool(std::string_view field)
{
    const Json& value = Require(field, "true or false");
    if (!value.is_boolean())
    {
        Fail(FieldPath(field), "true or false", &value);
    }
    return value.get<bool>();
}

std::string JsonReader::String(std::string_view field)
{
    const Json& value = Require(field, "a string");
    if (!value.is_string())
    {
        Fail(FieldPath(field), "a string", &value);
    }
    return value.get<std::string>();
}

JsonReader JsonReader::Object(std::string_view field)
{
    const Json& value = Require(field, "an object");
    // This marks the nested field as read here, but says nothing about the fields inside it; the
    // returned reader tracks those. In a reader at "car", the field "wheels" gets the path
    // "car.wheels".
    return JsonReader(document, &value, source, FieldPath(field));
}

const nlohmann::ordered_json& JsonReader::Array(std::string_view field, const char* expected)
{
    const Json& value = Require(field, expected);
    if (!value.is_array())
    {
        Fail(FieldPath(field), expected, &value);
    }
    return value;
}

std::vector<JsonReader> JsonReader::ObjectArray(std::string_view field)
{
    const Json& array = Array(field, "an array of objects");
    const std::string base = FieldPath(field);
    std::vector<JsonReader> readers;
    readers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        // Each element pointer refers to the shared document, not to the vector, so moving the
        // readers does not disturb it. An element that is not an object throws with its index in
        // the path, such as "wheels[2]".
        readers.push_back(JsonReader(document, &array[i], source, ElementPath(base, i)));
    }
    return readers;
}

std::vector<float> JsonReader::FloatArray(std::string_view field)
{
    const Json& array = Array(field, "an array of numbers");
    const std::string base = FieldPath(field);
    std::vector<float> numbers;
    numbers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        // Elements are converted one by one under their own path, so one bad entry fails the whole
        // read and the error names its index. An empty array gives an empty vector.
        numbers.push_back(ToFloat(array[i], ElementPath(base, i)));
    }
    return numbers;
}

std::vector<int> JsonReader::IntArray(std::string_view field)
{
    const Json& array = Array(field, "an array of integers");
    const std::string base = FieldPath(field);
    std::vector<int> numbers;
    numbers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        numbers.push_back(ToInt(array[i], ElementPath(base, i)));
    }
    return numbers;
}

std::vector<std::string> JsonReader::StringArray(std::string_view field)
{
    const Json& array = Array(field, "an array of strings");
    const std::string base = FieldPath(field);
    std::vector<std::string> strings;
    strings.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        if (!array[i].is_string())
        {
            Fail(ElementPath(base, i), "a string", &array[i]);
        }
        strings.push_back(array[i].get<std::string>());
    }
    return strings;
}

// Counts the field as read whatever it contains, so Finish will not report anything inside it. The
// reference must not outlive the last reader sharing the document.
const nlohmann::ordered_json& JsonReader::Raw(std::string_view field)
{
    return Require(field, "a value");
}

int JsonReader::IntOr(std::string_view field, int fallback)
{
    // The presence test comes first because Int throws on a missing field. A field set to null is
    // present, so it throws rather than giving the fallback.
    return Has(field) ? Int(field) : fallback;
}

float JsonReader::FloatOr(std::string_view field, float fallback)
{
    return Has(field) ? Float(field) : fallback;
}

bool JsonReader::BoolOr(std::string_view field, bool fallback)
{
    return Has(field) ? Bool(field) : fallback;
}

std::string JsonReader::StringOr(std::string_view field, std::string fallback)
{
    return Has(field) ? String(field) : std::move(fallback);
}

bool JsonReader::Has(std::string_view field) const
{
    return object->find(field) != object->end();
}

void JsonReader::Finish() const
{
    // An ordered_json keeps insertion order, so the field reported is the first unread one as the
    // document lists them.
    for (const auto& item : object->items())
    {
        if (read.find(item.key()) == read.end())
        {
            const std::string field = FieldPath(item.key());
            // The expected text is left empty because the complaint is about the field's presence,
            // not its kind.
            throw DataError(source, field, "", Message(source, field, "unexpected field"));
        }
    }
}

} // namespace Engine
