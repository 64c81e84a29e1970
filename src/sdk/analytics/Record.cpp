/*
 * Converts analytics records to JSON and back, and supplies the random id and wall-clock time they
 * carry. ToJson and RecordFromJson are counterparts: the reader checks each member through Field
 * before taking its value, and finds the kind by comparing against the names the writer uses. A
 * missing or mistyped member ends the read with an exception, so no partly filled record is
 * returned. The id generator is the only state kept between calls.
 */
#include "sdk/analytics/Record.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <stdexcept>

namespace Sdk::Analytics
{

const char* KindName(RecordKind kind)
{
    switch (kind)
    {
    case RecordKind::Event:
        return "event";
    case RecordKind::Profile:
        return "profile";
    case RecordKind::Error:
        return "error";
    }
    // Reached only by a value cast from outside the enumerators: 7 gives "The record kind 7 is not
    // supported".
    throw std::out_of_range("The record kind " + std::to_string(static_cast<int>(kind)) +
                            " is not supported");
}

std::string NewRecordId()
{
    std::string id;
    NewRecordIdInto(id);
    return id;
}

void NewRecordIdInto(std::string& id)
{
    // One generator for the process, seeded from the system's entropy: ids made by two runs or two
    // installs must not meet, and a collector counts a re-sent record by its id.
    static std::mutex mutex;
    static std::mt19937_64 generator = []
    {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        // Drawing changes the generator's state, so both halves are taken under one lock; the
        // formatting below works on locals and needs none.
        std::lock_guard lock(mutex);
        high = generator();
        low = generator();
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    id.assign(32, '0');
    for (int i = 0; i < 16; ++i)
    {
        // Digits are filled from the right: i = 0 puts the lowest four bits in id[15] and i = 15
        // the highest in id[0]. Leading zeros stay, so a high half of 0xab ends in "ab" after
        // fourteen zeros.
        id[15 - i] = DIGITS[(high >> (4 * i)) & 0xf];
        id[31 - i] = DIGITS[(low >> (4 * i)) & 0xf];
    }
}

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

nlohmann::ordered_json ToJson(const Record& record)
{
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [name, value] : record.Fields)
    {
        // Infinities take this path as well as NaN, so they too are read back as NaN.
        const double* real = std::get_if<double>(&value);
        if (real != nullptr && !std::isfinite(*real))
        {
            // JSON has no such numbers; null says so in the document itself rather than in its text.
            fields[name] = nullptr;
            continue;
        }
        // Visiting keeps the JSON type of the stored alternative. A repeated name overwrites the
        // earlier value in its place: a=1, b=2, a=3 gives {"a":3,"b":2}.
        std::visit([&fields, &key = name](const auto& v) { fields[key] = v; }, value);
    }
    return {{"id", record.Id},
            {"kind", KindName(record.Kind)},
            {"name", record.Name},
            {"time_ms", record.TimeMs},
            {"fields", std::move(fields)}};
}

namespace
{

// Searches through KindName so that both directions share one spelling. A new kind must join this
// list too, or its records could be written but not read back.
RecordKind KindFromName(const std::string& name)
{
    for (const RecordKind kind : {RecordKind::Event, RecordKind::Profile, RecordKind::Error})
    {
        if (name == KindName(kind))
        {
            return kind;
        }
    }
    throw std::runtime_error("record field 'kind': expected event, profile or error, found '" + name + "'");
}

const nlohmann::ordered_json& Field(const nlohmann::ordered_json& json, const char* name,
                                    nlohmann::json::value_t kind, const char* expected)
{
    const auto found = json.find(name);
    // The parser stores non-negative whole numbers as number_unsigned, so comparing type() alone
    // would refuse an ordinary time_ms. is_number_integer() takes both signs but still refuses
    // 12.0.
    const bool numberWanted = kind == nlohmann::json::value_t::number_integer;
    if (found == json.end() || (numberWanted ? !found->is_number_integer() : found->type() != kind))
    {
        throw std::runtime_error(std::string("record field '") + name + "': expected " + expected);
    }
    return *found;
}

} // namespace

Record RecordFromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
    {
        throw std::runtime_error("record: expected an object");
    }
    Record record;
    record.Id = Field(json, "id", nlohmann::json::value_t::string, "a text").get<std::string>();
    record.Kind =
        KindFromName(Field(json, "kind", nlohmann::json::value_t::string, "a text").get<std::string>());
    record.Name = Field(json, "name", nlohmann::json::value_t::string, "a text").get<std::string>();
    record.TimeMs =
        Field(json, "time_ms", nlohmann::json::value_t::number_integer, "a whole number").get<std::int64_t>();
    for (const auto& [name, value] :
         Field(json, "fields", nlohmann::json::value_t::object, "an object").items())
    {
        if (value.is_boolean())
        {
            record.Fields.emplace_back(name, value.get<bool>());
        }
        else if (value.is_number_integer())
        {
            // Tested before is_number(), which is also true for whole numbers and would turn 5
            // into a double.
            record.Fields.emplace_back(name, value.get<std::int64_t>());
        }
        else if (value.is_number())
        {
            record.Fields.emplace_back(name, value.get<double>());
        }
        else if (value.is_string())
        {
            record.Fields.emplace_back(name, value.get<std::string>());
        }
        else if (value.is_null())
        {
            // JSON has no "not a number": a NaN is written as null and read back as NaN.
            record.Fields.emplace_back(name, std::numeric_limits<double>::quiet_NaN());
        }
        else
        {
            throw std::runtime_error("record field 'fields." + name +
                                     "': expected a number, a boolean or a text");
        }
    }
    return record;
}

} // namespace Sdk::Analytics
