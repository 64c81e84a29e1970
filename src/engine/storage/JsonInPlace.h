#pragma once
// Records written again and again into one kept document: a field that holds its value already is left
// as it is, so a save of mostly unchanged fields builds no strings or lists.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

/// Sets json[key] (json an object) to value, leaving a string or list of strings that already holds it
/// untouched; a new key is added at the end. The document's text is then the same as a fresh one set
/// with the same keys in the same order.
template <typename Value> void PutJson(nlohmann::ordered_json& json, std::string_view key, const Value& value)
{
    const auto it = json.find(key);
    if (it == json.end())
    {
        json[std::string(key)] = value;
        return;
    }
    if constexpr (std::is_same_v<Value, std::string>)
    {
        if (it->is_string() && it->template get_ref<const std::string&>() == value)
        {
            return;
        }
    }
    else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
    {
        const auto same = [](const std::string& wanted, const nlohmann::ordered_json& held)
        { return held.is_string() && held.template get_ref<const std::string&>() == wanted; };
        if (it->is_array() && it->size() == value.size() &&
            std::equal(value.begin(), value.end(), it->begin(), same))
        {
            return;
        }
    }
    *it = value;
}

} // namespace Engine
