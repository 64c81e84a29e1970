/*
 * Turns the JSON fields of two component kinds into live components in two steps. The parse
 * functions check the values and return plain structs, and the create functions resolve the object
 * paths and add the component. Paths stay strings between the steps because they name objects of
 * one instance, which is known only at creation. Values out of range end in Bad, which throws, so
 * creation works with checked numbers.
 */
#include "game/Core/Trampolines/TrampolineComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/DataError.h"
#include "engine/templates/ComponentTypes.h"
#include "game/Common/Attributes/LayerAttribute.h"
#include "game/Core/ShockWave.h"
#include "game/Core/Trampolines/Trampoline.h"

#include <string>

namespace Tarvik::Core
{

namespace
{
struct ParsedTrampolineFields
{
    std::string jumpCollider;
    std::string boundCollider;
    std::string pickUpsRoot;
    TrampolineFields settings;
};

[[noreturn]] void Bad(const Engine::JsonReader& fields, const std::string& field, const std::string& expected,
                      const std::string& found)
{
    // A reader without a path of its own names the field alone; with the path "a.b" and the field
    // "dropTime" the message names "a.b.dropTime".
    const std::string path = fields.Path().empty() ? field : fields.Path() + "." + field;
    throw Engine::DataError(fields.Source(), path, expected,
                            fields.Source() + ": field '" + path + "': expected " + expected + ", found " +
                                found);
}

float NotNegative(Engine::JsonReader& fields, const char* field)
{
    const float value = fields.Float(field);
    // Written as a negated comparison so that NaN is refused too; value < 0 would be false for NaN
    // and let it through.
    if (!(value >= 0.0f))
    {
        Bad(fields, field, "a number of 0 or more", std::to_string(value));
    }
    return value;
}

ParsedTrampolineFields Parse(Engine::JsonReader& fields, Engine::TemplateParseContext&)
{
    ParsedTrampolineFields parsed;
    parsed.jumpCollider = fields.String("jumpCollider");
    parsed.boundCollider = fields.String("boundCollider");
    parsed.pickUpsRoot = fields.StringOr("pickUpsRoot", "");
    parsed.settings.hexagonLayer = fields.Int("hexagonLayer");
    // The layer later builds the mask of the floor check, so a bad index is stopped while parsing.
    // Unlike carLayer below, -1 is not accepted here.
    if (parsed.settings.hexagonLayer < 0 || parsed.settings.hexagonLayer >= Common::Attributes::LAYER_COUNT)
    {
        Bad(fields, "hexagonLayer", "a layer 0..31", std::to_string(parsed.settings.hexagonLayer));
    }
    // Zero is allowed: Trampoline::Update then checks the floor on each frame in which its timer
    // is above zero.
    parsed.settings.checkFloorPeriod = NotNegative(fields, "checkFloorPeriod");
    parsed.settings.checkFloorRadius = NotNegative(fields, "checkFloorRadius");
    parsed.settings.dropDistance = NotNegative(fields, "dropDistance");
    parsed.settings.dropTime = NotNegative(fields, "dropTime");
    return parsed;
}

struct ParsedShockWaveFields
{
    std::string meshRenderer;
    ShockWaveFields settings;
};

ParsedShockWaveFields ParseShockWave(Engine::JsonReader& fields, Engine::TemplateParseContext&)
{
    ParsedShockWaveFields parsed;
    parsed.meshRenderer = fields.StringOr("meshRenderer", "");
    // The fallback is the struct's own initial value, so the default is kept in one place,
    // ShockWaveFields.
    parsed.settings.hitRadius = fields.FloatOr("hitRadius", parsed.settings.hitRadius);
    // Stricter than NotNegative: zero is refused as well, and NaN fails the comparison too.
    if (!(parsed.settings.hitRadius > 0.0f))
    {
        Bad(fields, "hitRadius", "a number above 0", std::to_string(parsed.settings.hitRadius));
    }
    parsed.settings.carLayer = fields.IntOr("carLayer", parsed.settings.carLayer);
    if (parsed.settings.carLayer < -1 || parsed.settings.carLayer >= Common::Attributes::LAYER_COUNT)
    {
        Bad(fields, "carLayer", "a layer 0..31, or -1 for every layer",
            std::to_string(parsed.settings.carLayer));
    }
    return parsed;
}

void CreateShockWave(Engine::SceneObject& object, const ParsedShockWaveFields& parsed,
                     Engine::InstantiateContext& context)
{
    Engine::Ref<Engine::SceneObject> ring;
    // With no path given the handle stays empty and is passed on as such, so the ring is optional.
    if (!parsed.meshRenderer.empty())
    {
        ring = Engine::Ref<Engine::SceneObject>(context.Object(parsed.meshRenderer));
    }
    object.AddComponent<ShockWave>(ring, parsed.settings);
}

void Create(Engine::SceneObject& object, const ParsedTrampolineFields& parsed,
            Engine::InstantiateContext& context)
{
    Engine::Ref<Engine::SceneObject> pickUpsRoot;
    // Without a path the handle stays empty, and the trampoline's Awake and EnablePickUps then
    // leave the pickups out.
    if (!parsed.pickUpsRoot.empty())
    {
        pickUpsRoot = Engine::Ref<Engine::SceneObject>(context.Object(parsed.pickUpsRoot));
    }
    object.AddComponent<Trampoline>(Engine::Ref<Engine::SceneObject>(context.Object(parsed.jumpCollider)),
                                    Engine::Ref<Engine::SceneObject>(context.Object(parsed.boundCollider)),
                                    pickUpsRoot, parsed.settings);
}
} // namespace

void RegisterTrampolineComponentTypes()
{
    // The template argument ties each pair together: it is what the parse function returns and
    // what the create function receives. The string is the "type" value used in the template data,
    // so changing it means changing the data.
    Engine::ComponentTypes::Register<ParsedTrampolineFields>("Trampoline", Parse, Create);
    Engine::ComponentTypes::Register<ParsedShockWaveFields>("ShockWave", ParseShockWave, CreateShockWave);
}

} // namespace Tarvik::Core
