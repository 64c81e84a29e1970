#pragma once
// Field readers shared by the game's template component kinds: names from a fixed list, curves, and
// links to objects of the instance by path. Errors are Engine::DataError "<file>: field '<path>': expected
// <what>, found <what>", as the engine's readers word them.

#include "engine/anim/AnimationCurve.h"
#include "engine/storage/JsonReader.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class InstantiateContext;
class SceneObject;
class TemplateParseContext;
} // namespace Engine

namespace Tarvik::Common::TemplateFields
{

/// Throws the DataError for a field of reader.
[[noreturn]] void Fail(const Engine::JsonReader& reader, std::string_view field, const std::string& expected,
                       const std::string& found);

/// A string that must be one of the names; returns the value paired with it.
template <typename E>
E ReadName(Engine::JsonReader& reader, std::string_view field,
           std::initializer_list<std::pair<const char*, E>> names, E fallback)
{
    if (!reader.Has(field))
    {
        return fallback;
    }
    const std::string value = reader.String(field);
    std::string expected = "one of";
    for (const auto& [name, e] : names)
    {
        if (value == name)
        {
            return e;
        }
        expected += std::string(" ") + name;
    }
    Fail(reader, field, expected, "'" + value + "'");
}

/// A curve in either form the engine reads ([[time, value], ...] or {"keys": [...]}); empty when absent.
Engine::AnimationCurve ReadCurve(Engine::JsonReader& reader, std::string_view field);
/// A number of 0 or more; fallback when absent.
float ReadNotNegative(Engine::JsonReader& reader, std::string_view field, float fallback);
/// A whole number of 0 or more, or fallback when absent (a DataError naming the field otherwise).
std::int32_t ReadCount(Engine::JsonReader& reader, std::string_view field, std::int32_t fallback);
/// A template name, noted for the check once every template is loaded.
std::string ReadTemplate(Engine::JsonReader& reader, std::string_view field,
                         Engine::TemplateParseContext& context);
/// A list of template names, each noted for the check.
std::vector<std::string> ReadTemplates(Engine::JsonReader& reader, std::string_view field,
                                       Engine::TemplateParseContext& context);

/// The object of the instance at path, or null for an empty path; std::invalid_argument for a path the
/// instance lacks.
Engine::SceneObject* Link(Engine::InstantiateContext& context, const std::string& path);

} // namespace Tarvik::Common::TemplateFields
