/*
 * Teaches the template system to build a tile component: one lambda parses its JSON into plain
 * data, the other attaches the component to each new instance.
 */
#include "game/Core/Field/FieldComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "game/Core/Field/Hexagon.h"

#include <string>

namespace Tarvik::Core
{

namespace
{
struct HexagonFields
{
    std::string renderer;
};
} // namespace

void RegisterFieldComponentTypes()
{
    // The path stays text while parsing, since the object it names belongs to a single instance.
    Engine::ComponentTypes::Register<HexagonFields>(
        "Hexagon",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return HexagonFields{fields.StringOr("renderer", ".")}; },
        [](Engine::SceneObject& object, const HexagonFields& parsed, Engine::InstantiateContext& context)
        { object.AddComponent<Hexagon>(Engine::Ref<Engine::SceneObject>(context.Object(parsed.renderer))); });
}

} // namespace Tarvik::Core
