#pragma once
// Checked reads from JSON shared by the curve and gradient readers; every failure throws
// std::invalid_argument as "<source>: <where>: <what>".

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::AnimJson
{

/// Throws std::invalid_argument("<source>: <where>: <what>").
[[noreturn]] void Fail(std::string_view source, std::string_view where, std::string_view what);

/// The JSON type name for messages ("string", "array", ...).
std::string TypeName(const nlohmann::ordered_json& json);

/// A finite number that fits a float.
float ReadFloat(const nlohmann::ordered_json& json, std::string_view source, std::string_view where);

/// A finite number in 0..1.
float ReadUnit(const nlohmann::ordered_json& json, std::string_view source, std::string_view where);

/// Requires an object whose members are all among the allowed names.
void CheckObject(const nlohmann::ordered_json& json, std::initializer_list<std::string_view> allowed,
                 std::string_view source, std::string_view where);

/// The member, which must be present.
const nlohmann::ordered_json& Require(const nlohmann::ordered_json& object, std::string_view name,
                                      std::string_view source, std::string_view where);

} // namespace Engine::AnimJson
