/*
 * Checks JSON values while reading them and turns each mismatch into one exception format.
 * ReadUnit builds on ReadFloat, and the checks report through Fail, which never returns, so code
 * after a failed check does not run. CheckObject rejects unknown members and Require missing ones;
 * a strict reader needs both.
 */
#include "engine/anim/JsonRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine::AnimJson
{

void Fail(std::string_view source, std::string_view where, std::string_view what)
{
    std::string message(source);
    message += ": ";
    if (!where.empty())
    {
        message += where;
        message += ": ";
    }
    message += what;
    throw std::invalid_argument(message);
}

std::string TypeName(const nlohmann::ordered_json& json)
{
    return json.type_name();
}

float ReadFloat(const nlohmann::ordered_json& json, std::string_view source, std::string_view where)
{
    if (!json.is_number())
    {
        Fail(source, where, "expected a number, got " + TypeName(json));
    }
    // Reading as double first lets the range be tested before narrowing; 1e39 is a valid double
    // but too large for a float.
    const double value = json.get<double>();
    // A double beyond float range would silently become infinity.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
    {
        Fail(source, where, "number out of range");
    }
    return static_cast<float>(value);
}

float ReadUnit(const nlohmann::ordered_json& json, std::string_view source, std::string_view where)
{
    const float value = ReadFloat(json, source, where);
    // ReadFloat has already refused NaN and infinity, so these two comparisons cover what is left.
    if (value < 0.0f || value > 1.0f)
    {
        Fail(source, where, "must be in 0..1, got " + nlohmann::ordered_json(value).dump());
    }
    return value;
}

void CheckObject(const nlohmann::ordered_json& json, std::initializer_list<std::string_view> allowed,
                 std::string_view source, std::string_view where)
{
    if (!json.is_object())
    {
        Fail(source, where, "expected an object, got " + TypeName(json));
    }
    // An empty object passes, since only the names that are present are compared with the list.
    for (const auto& [name, value] : json.items())
    {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
        {
            Fail(source, where, "unknown field \"" + name + "\"");
        }
    }
}

const nlohmann::ordered_json& Require(const nlohmann::ordered_json& object, std::string_view name,
                                      std::string_view source, std::string_view where)
{
    const auto it = object.find(name);
    if (it == object.end())
    {
        Fail(source, where, "missing \"" + std::string(name) + "\"");
    }
    // The reference points into object, so it must not outlive it.
    return *it;
}

} // namespace Engine::AnimJson
