/*
 * Reads single fields of a template component from JSON and turns bad values into one uniform
 * error. The readers get a value from the JsonReader, check it where a rule applies, and hand a
 * violation to Fail, which throws and so never returns to them. ReadTemplate and ReadTemplates
 * also register each name with the parse context under its field path. Link works later, on an
 * instance, and turns a stored path into an object.
 */
#include "game/Common/TemplateFields.h"

#include "engine/storage/DataError.h"
#include "engine/templates/ComponentTypes.h"

#include <stdexcept>

namespace Tarvik::Common::TemplateFields
{

void Fail(const Engine::JsonReader& reader, std::string_view field, const std::string& expected,
          const std::string& found)
{
    // At the top level the reader's path is empty, so "speed" stays "speed"; under "parts" it
    // becomes "parts.speed", with no leading dot.
    const std::string path =
        reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
    throw Engine::DataError(reader.Source(), path, expected,
                            reader.Source() + ": field '" + path + "': expected " + expected + ", found " +
                                found);
}

Engine::AnimationCurve ReadCurve(Engine::JsonReader& reader, std::string_view field)
{
    if (!reader.Has(field))
    {
        return {};
    }
    // CurveFromJson knows the source but not the field, so its std::invalid_argument is rethrown
    // through Fail with the field's path.
    try
    {
        return Engine::CurveFromJson(reader.Raw(field), reader.Source());
    }
    catch (const std::invalid_argument& e)
    {
        Fail(reader, field, "a curve", std::string("an invalid one (") + e.what() + ")");
    }
}

float ReadNotNegative(Engine::JsonReader& reader, std::string_view field, float fallback)
{
    const float value = reader.FloatOr(field, fallback);
    // Written as a negated >= so that NaN, which fails every comparison, is rejected too. The
    // fallback passes through the same test.
    if (!(value >= 0))
    {
        Fail(reader, field, "a number of 0 or more", std::to_string(value));
    }
    return value;
}

std::int32_t ReadCount(Engine::JsonReader& reader, std::string_view field, std::int32_t fallback)
{
    const int value = reader.IntOr(field, fallback);
    if (value < 0)
    {
        Fail(reader, field, "a whole number of 0 or more", std::to_string(value));
    }
    return value;
}

std::string ReadTemplate(Engine::JsonReader& reader, std::string_view field,
                         Engine::TemplateParseContext& context)
{
    std::string name = reader.String(field);
    context.ReferTemplate(name, reader.Path().empty() ? std::string(field)
                                                      : reader.Path() + "." + std::string(field));
    return name;
}

std::vector<std::string> ReadTemplates(Engine::JsonReader& reader, std::string_view field,
                                       Engine::TemplateParseContext& context)
{
    std::vector<std::string> names =
        reader.Has(field) ? reader.StringArray(field) : std::vector<std::string>{};
    const std::string path =
        reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
    // The index goes into the path, so the second entry of "pickups" is registered as
    // "pickups[1]".
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        context.ReferTemplate(names[i], path + "[" + std::to_string(i) + "]");
    }
    return names;
}

Engine::SceneObject* Link(Engine::InstantiateContext& context, const std::string& path)
{
    return path.empty() ? nullptr : &context.Object(path);
}

} // namespace Tarvik::Common::TemplateFields
