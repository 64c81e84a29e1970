#include "game/Core/Bonuses/BonusesComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "game/Core/Bonuses/RocketLauncher.h"

#include <string>

namespace Tarvik::Core::Bonuses
{

namespace
{
struct LauncherSpec
{
    std::string spawnPositionsRoot;
};
} // namespace

void RegisterBonusesComponentTypes()
{
    Engine::ComponentTypes::Register<LauncherSpec>(
        "RocketLauncher",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return LauncherSpec{fields.String("spawnPositionsRoot")}; },
        [](Engine::SceneObject& object, const LauncherSpec& spec, Engine::InstantiateContext& context)
        {
            object.AddComponent<RocketLauncher>(
                Engine::Ref<Engine::SceneObject>(context.Object(spec.spawnPositionsRoot)));
        });
}

} // namespace Tarvik::Core::Bonuses
