#pragma once
// One thing the analytics SDK keeps until a collector has it: an event, a profile of attributes or an
// error report, with typed values, a time and an id that is unique to this record.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Analytics
{

/// A typed value of a parameter or attribute: a whole number, a boolean, a real number or a text.
using Value = std::variant<std::int64_t, bool, double, std::string>;

/// Named values in the order they were added.
using Values = std::vector<std::pair<std::string, Value>>;

/// What a record is.
enum class RecordKind
{
    Event,   ///< a named event with its parameters
    Profile, ///< the user's profile attributes (the name is "profile")
    Error,   ///< an error report: group, message and exception texts (the name is the group)
};

/// One record as it is stored and sent.
struct Record
{
    /// Unique id (32 hex digits); a collector counts a record it sees again once.
    std::string Id;
    /// Event, profile or error.
    RecordKind Kind = RecordKind::Event;
    /// The event name, "profile", or the error's group.
    std::string Name;
    /// Milliseconds since 1970-01-01 UTC when the record was made.
    std::int64_t TimeMs = 0;
    /// The parameters, attributes or the error's fields.
    Values Fields;
};

/// "event", "profile" or "error".
const char* KindName(RecordKind kind);
/// A new random id of 32 hex digits (128 bits from a generator seeded once per process).
std::string NewRecordId();
/// The same, written into `id` (whose storage is kept).
void NewRecordIdInto(std::string& id);
/// The current time in milliseconds since 1970-01-01 UTC.
std::int64_t NowMs();

/// {"id":..,"kind":..,"name":..,"time_ms":..,"fields":{..}}: numbers stay numbers, bools bools.
nlohmann::ordered_json ToJson(const Record& record);
/// The record back from ToJson's form; throws std::runtime_error naming the missing or wrong field.
Record RecordFromJson(const nlohmann::ordered_json& json);

} // namespace Sdk::Analytics
