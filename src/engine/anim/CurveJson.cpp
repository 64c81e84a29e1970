/*
 * Converts curves to and from JSON. Reading picks the long or short form by the type of the
 * outermost value, turns each entry into a Keyframe, checks that no time is used twice and only
 * then builds the curve. The path of the entry, such as keys[2].inTangent, is passed down through
 * the readers so that an error can point at its place in the file. Writing produces only the long
 * form.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/JsonRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Engine
{
namespace
{

constexpr std::string_view STEP = "step";

// A missing tangent reads as 0, the same as the default in Keyframe.
float ReadTangent(const nlohmann::ordered_json& key, std::string_view name, std::string_view source,
                  const std::string& where)
{
    const auto it = key.find(name);
    if (it == key.end())
    {
        return 0.0f;
    }
    const std::string field = where + "." + std::string(name);
    // JSON has no infinity, so a step tangent is spelled out.
    if (it->is_string())
    {
        if (it->get<std::string>() != STEP)
        {
            AnimJson::Fail(source, field, "expected a number or \"step\"");
        }
        // The sign carries no meaning, as the curve only tests whether a tangent is infinite.
        return std::numeric_limits<float>::infinity();
    }
    return AnimJson::ReadFloat(*it, source, field);
}

Keyframe ReadLongKey(const nlohmann::ordered_json& key, std::string_view source, const std::string& where)
{
    AnimJson::CheckObject(key, {"time", "value", "inTangent", "outTangent"}, source, where);
    Keyframe frame;
    frame.time = AnimJson::ReadFloat(AnimJson::Require(key, "time", source, where), source, where + ".time");
    frame.value =
        AnimJson::ReadFloat(AnimJson::Require(key, "value", source, where), source, where + ".value");
    frame.inTangent = ReadTangent(key, "inTangent", source, where);
    frame.outTangent = ReadTangent(key, "outTangent", source, where);
    return frame;
}

// The short form has no room for tangents, so they stay 0 and the curve levels out at every key;
// it does not draw straight lines between the points.
Keyframe ReadShortKey(const nlohmann::ordered_json& key, std::string_view source, const std::string& where)
{
    if (!key.is_array() || key.size() != 2)
    {
        AnimJson::Fail(source, where, "expected [time, value]");
    }
    return {AnimJson::ReadFloat(key[0], source, where + "[0]"),
            AnimJson::ReadFloat(key[1], source, where + "[1]")};
}

// The curve itself lets a later key replace an earlier one, but in a file two keys at one time are a typo.
void CheckDistinctTimes(const std::vector<Keyframe>& keys, std::string_view source, bool shortForm)
{
    // Sorts positions instead of the keys themselves, so that the message can give the entry's
    // index in the file. Times 0, 2, 0 give the order 0, 2, 1, and entry 2 is reported.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability keeps equal times in file order, which makes the reported entry the later one of
    // the pair.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
    // Once sorted, equal times are neighbours, so comparing each key with the one before is
    // enough. Lists with no key or one key skip the loop.
    for (std::size_t i = 1; i < order.size(); ++i)
    {
        const Keyframe& key = keys[order[i]];
        if (keys[order[i - 1]].time == key.time)
        {
            const std::string where = (shortForm ? "[" : "keys[") + std::to_string(order[i]) + "]";
            AnimJson::Fail(source, where,
                           "time " + nlohmann::ordered_json(key.time).dump() +
                               " is used by an earlier key too");
        }
    }
}

nlohmann::ordered_json WriteTangent(float tangent)
{
    // Both infinities are written as the same word, so a negative one comes back positive after a
    // round trip. The curve evaluates the same, but operator== tells the two apart.
    return std::isinf(tangent) ? nlohmann::ordered_json(STEP) : nlohmann::ordered_json(tangent);
}

} // namespace

AnimationCurve CurveFromJson(const nlohmann::ordered_json& json, std::string_view source)
{
    const bool shortForm = json.is_array();
    if (!shortForm && !json.is_object())
    {
        AnimJson::Fail(source, "",
                       "a curve is {\"keys\": [...]} or [[time, value], ...], got " +
                           AnimJson::TypeName(json));
    }
    // Points at the array of entries in either form, which lets one loop read both. It refers into
    // the caller's JSON and copies nothing.
    const nlohmann::ordered_json* list = &json;
    if (!shortForm)
    {
        AnimJson::CheckObject(json, {"keys"}, source, "");
        list = &AnimJson::Require(json, "keys", source, "");
        if (!list->is_array())
        {
            AnimJson::Fail(source, "keys", "expected an array, got " + AnimJson::TypeName(*list));
        }
    }
    std::vector<Keyframe> keys;
    keys.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        // Matches the form being read: the fourth entry is [3] in the short form and keys[3] in
        // the long one.
        const std::string where = (shortForm ? "[" : "keys[") + std::to_string(i) + "]";
        keys.push_back(shortForm ? ReadShortKey((*list)[i], source, where)
                                 : ReadLongKey((*list)[i], source, where));
    }
    // Has to come before the curve is built, because the constructor silently merges keys that
    // share a time.
    CheckDistinctTimes(keys, source, shortForm);
    return AnimationCurve(std::move(keys));
}

nlohmann::ordered_json CurveToJson(const AnimationCurve& curve)
{
    // Starts as an explicit array so that an empty curve is written as an empty list and not as
    // null, which the reader would refuse.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const Keyframe& key : curve.Keys())
    {
        // All four fields are written even when a tangent is 0, so the output does not depend on
        // the reader's defaults.
        keys.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", WriteTangent(key.inTangent)},
                        {"outTangent", WriteTangent(key.outTangent)}});
    }
    return {{"keys", std::move(keys)}};
}

} // namespace Engine
