/*
 * Lets templates build launchers and rockets from JSON in two steps. A parse function reads the
 * fields into a plain struct, and a create function turns that struct into a component on an
 * instance. Paths stay strings in the struct, because the objects they name belong to the instance
 * being built.
 */
#include "game/Core/Bonuses/RocketComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "game/Core/Bonuses/Rocket.h"
#include "game/Core/Bonuses/RocketLauncher.h"

#include <string>

namespace Tarvik::Core::Bonuses
{

namespace
{
struct LauncherFields
{
    std::string spawnPositionsRoot;
};

struct RocketFields
{
    std::string outsideExplosionVFX;
    float durationOutsideExplosionVFX = 1.0f;
    std::string hitVFX;
    float durationHitVFX = 1.0f;
    std::string trail;
};

// A missing field and an empty one both mean no effect; only a real name is reported to the
// context as a reference to another template.
std::string EffectTemplate(Engine::JsonReader& fields, Engine::TemplateParseContext& context,
                           const char* field)
{
    std::string name = fields.StringOr(field, "");
    if (!name.empty())
    {
        context.ReferTemplate(name, field);
    }
    return name;
}
} // namespace

void RegisterRocketComponentTypes()
{
    // The root path is read without a default, unlike the rocket's fields below.
    Engine::ComponentTypes::Register<LauncherFields>(
        "RocketLauncher",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return LauncherFields{fields.String("spawnPositionsRoot")}; },
        [](Engine::SceneObject& object, const LauncherFields& spec, Engine::InstantiateContext& context)
        {
            object.AddComponent<RocketLauncher>(
                Engine::Ref<Engine::SceneObject>(context.Object(spec.spawnPositionsRoot)));
        });

    Engine::ComponentTypes::Register<RocketFields>(
        "Rocket",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext& context)
        {
            RocketFields spec;
            spec.outsideExplosionVFX = EffectTemplate(fields, context, "outsideExplosionVFX");
            // The struct's initial value serves as the default, so a template without the field
            // keeps 1 second.
            spec.durationOutsideExplosionVFX =
                fields.FloatOr("durationOutsideExplosionVFX", spec.durationOutsideExplosionVFX);
            spec.hitVFX = EffectTemplate(fields, context, "hitVFX");
            spec.durationHitVFX = fields.FloatOr("durationHitVFX", spec.durationHitVFX);
            spec.trail = fields.StringOr("trail", "");
            return spec;
        },
        [](Engine::SceneObject& object, const RocketFields& spec, Engine::InstantiateContext& context)
        {
            // Filled by position, so the order must match RocketEffects: swapping its two effect
            // pairs would still compile but show the wrong explosion.
            RocketEffects effects{spec.outsideExplosionVFX, spec.durationOutsideExplosionVFX, spec.hitVFX,
                                  spec.durationHitVFX, nullptr};
            // The trail stays null unless the template names one.
            if (!spec.trail.empty())
            {
                effects.trail = context.Object(spec.trail);
            }
            object.AddComponent<Rocket>(std::move(effects));
        });
}

} // namespace Tarvik::Core::Bonuses
