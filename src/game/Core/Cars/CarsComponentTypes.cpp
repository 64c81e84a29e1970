/*
 * Registers the component types "Car", "BotCar", "CarView" and "Billboard" under the names that
 * templates use. Each registration pairs a parser, which turns JSON fields into a plain value,
 * with a builder, which adds the component to an object from that value. Parsed values hold object
 * paths as strings; only the builder turns them into objects, through the context of the instance
 * being made. Optional paths that are left out end as empty references.
 */
#include "game/Core/Cars/CarsComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "game/Core/Billboard.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"

#include <string>
#include <vector>

namespace Tarvik::Core::Cars
{

namespace
{
// Paths as read from the template, shared by "Car" and "BotCar". ParseCar fills it by position and
// all members are strings, so a changed order would still compile and silently swap parts.
struct CarFields
{
    std::string viewRoot;
    std::string triggerCollider;
    std::string rigidbodyCollider;
    std::string carView;
    std::string rigidBody;
    std::string glovesRadialBar;
    std::string rocketRadialBar;
    // Filled for "BotCar" only; ParseCar leaves it empty.
    std::string carName;
};

// The text side of CarViewFields: the same settings, with paths where that one holds references to
// objects.
struct ParsedCarViewFields
{
    float multiplicationScale;
    float multiplicationColliders;
    bool reverseWheelsRotation;
    std::string carBodyMesh;
    std::vector<std::string> wheels;
    std::vector<std::string> spinningWheels;
    std::vector<std::string> trailPositions;
};

// The first four paths are read without a fallback. A missing rigidBody becomes the path ".", and
// the two radial bars become empty strings, which Optional later turns into empty references.
CarFields ParseCar(Engine::JsonReader& fields)
{
    return CarFields{fields.String("viewRoot"),
                     fields.String("triggerCollider"),
                     fields.String("rigidbodyCollider"),
                     fields.String("carView"),
                     fields.StringOr("rigidBody", "."),
                     fields.StringOr("glovesRadialBar", ""),
                     fields.StringOr("rocketRadialBar", ""),
                     {}};
}

// An empty path stands for a part the template doesn't have, so it must not reach the lookup in
// the context.
Engine::Ref<Engine::SceneObject> Optional(const Engine::InstantiateContext& context, const std::string& path)
{
    return path.empty() ? Engine::Ref<Engine::SceneObject>()
                        : Engine::Ref<Engine::SceneObject>(context.Object(path));
}

// Fills CarParts by position, so the order here has to follow its declaration. The first five
// paths are always looked up; only the radial bars may be absent.
CarParts Resolve(const CarFields& spec, const Engine::InstantiateContext& context)
{
    return CarParts{context.Object(spec.viewRoot),          context.Object(spec.triggerCollider),
                    context.Object(spec.rigidbodyCollider), context.Object(spec.carView),
                    context.Object(spec.rigidBody),         Optional(context, spec.glovesRadialBar),
                    Optional(context, spec.rocketRadialBar)};
}

// Keeps the order of the paths, which matters for trail positions: CarTrails matches them to its
// effects by index and starts both effects at the first. Unlike Optional, it looks up an empty
// path like the others.
std::vector<Engine::Ref<Engine::Transform>> Transforms(const std::vector<std::string>& paths,
                                                       const Engine::InstantiateContext& context)
{
    std::vector<Engine::Ref<Engine::Transform>> result;
    for (const std::string& path : paths)
    {
        result.emplace_back(context.Object(path).GetTransform());
    }
    return result;
}
} // namespace

void RegisterCarsComponentTypes()
{
    Engine::ComponentTypes::Register<CarFields>(
        "Car", [](Engine::JsonReader& fields, Engine::TemplateParseContext&) { return ParseCar(fields); },
        [](Engine::SceneObject& object, const CarFields& spec, Engine::InstantiateContext& context)
        { object.AddComponent<Car>(Resolve(spec, context)); });
    // Shares the parsed type with "Car"; the registered name tells the two apart.
    Engine::ComponentTypes::Register<CarFields>(
        "BotCar",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        {
            // Reads the common fields first and then adds the one a bot has on top, so a field
            // added to ParseCar reaches both kinds of car.
            CarFields spec = ParseCar(fields);
            spec.carName = fields.StringOr("carName", "");
            return spec;
        },
        [](Engine::SceneObject& object, const CarFields& spec, Engine::InstantiateContext& context)
        { object.AddComponent<BotCar>(Resolve(spec, context), Optional(context, spec.carName)); });
    Engine::ComponentTypes::Register<ParsedCarViewFields>(
        "CarView",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        {
            // Each field has a fallback, so an empty "CarView" entry is valid. The collider factor
            // of 1 keeps the car's own radii, and the test with Has turns a missing list into an
            // empty one. Without trail positions the effects start at the car and TransformTrails
            // doesn't move them.
            return ParsedCarViewFields{fields.FloatOr("multiplicationScale", 1.0f),
                                       fields.FloatOr("multiplicationColliders", 1.0f),
                                       fields.BoolOr("reverseWheelsRotation", false),
                                       fields.StringOr("carBodyMesh", ""),
                                       fields.Has("wheels") ? fields.StringArray("wheels")
                                                            : std::vector<std::string>{},
                                       fields.Has("spinningWheels") ? fields.StringArray("spinningWheels")
                                                                    : std::vector<std::string>{},
                                       fields.Has("trailPositions") ? fields.StringArray("trailPositions")
                                                                    : std::vector<std::string>{}};
        },
        [](Engine::SceneObject& object, const ParsedCarViewFields& spec, Engine::InstantiateContext& context)
        {
            // Built anew for each instance, since the references belong to that instance's
            // objects, and then moved into the component.
            CarViewFields settings;
            settings.multiplicationScale = spec.multiplicationScale;
            settings.multiplicationColliders = spec.multiplicationColliders;
            settings.reverseWheelsRotation = spec.reverseWheelsRotation;
            settings.carBodyMesh = Optional(context, spec.carBodyMesh);
            settings.wheels = Transforms(spec.wheels, context);
            settings.spinningWheels = Transforms(spec.spinningWheels, context);
            settings.trailPositions = Transforms(spec.trailPositions, context);
            object.AddComponent<Core::CarView>(std::move(settings));
        });
    // A single flag is all this type needs, so the parsed value is a plain bool; when left out it
    // is false.
    Engine::ComponentTypes::Register<bool>(
        "Billboard",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return fields.BoolOr("reverseFace", false); },
        [](Engine::SceneObject& object, const bool& reverseFace, Engine::InstantiateContext&)
        { object.AddComponent<Core::Billboard>(reverseFace); });
}

} // namespace Tarvik::Core::Cars
