/*
 * Turns the "PickUp" component of a template into live pickups and catalogue entries. Parse checks
 * the JSON fields and keeps the booster settings only as a name. Create runs for an instance and
 * resolves that name through PickUpCatalogue before adding the PickUp component.
 * CataloguePickUpTemplates hands the loaded settings to the same catalogue, then registers the
 * info of each template that has the component. It has to run after the templates are parsed and
 * before instances that need booster settings are created.
 */
#include "game/GamePlay/PickUpComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Common/TemplateFields.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/GamePlay/PickUp.h"
#include "game/GamePlay/PickUpCatalogue.h"

#include <spdlog/spdlog.h>

#include <string>

namespace Tarvik::GamePlay
{

namespace
{

constexpr const char* KIND = "PickUp";

/// The parsed fields; the booster settings are looked up by name when an instance is built, since the
/// settings are loaded after the templates.
struct ParsedPickUpFields
{
    // Parse leaves info.name and info.config unset; Create and CataloguePickUpTemplates fill them
    // in on their own copies.
    PickUpFields settings;
    std::string config;
    std::string boxCollider;
    std::string rewardValueText;
};

/// The booster settings asset each kind must name (none for coins).
std::string_view ConfigFor(Core::PickUpType type)
{
    switch (type)
    {
    case Core::PickUpType::Gloves:
        return Configuration::PickUpConfigs::GLOVES_CONFIG;
    case Core::PickUpType::Rockets:
        return Configuration::PickUpConfigs::ROCKET_LAUNCHER_CONFIG;
    case Core::PickUpType::Coins:
        break;
    }
    // Coins get an empty view, which equals the empty string Parse stores when "config" is absent,
    // so one comparison covers every kind.
    return {};
}

ParsedPickUpFields Parse(Engine::JsonReader& fields, Engine::TemplateParseContext& context)
{
    using Common::TemplateFields::Fail;
    using Common::TemplateFields::ReadName;
    ParsedPickUpFields parsed;
    Core::Bonuses::PickUpInfo& info = parsed.settings.info;
    if (!fields.Has("pickUpType"))
    {
        Fail(fields, "pickUpType", "one of Coins Gloves Rockets", "nothing");
    }
    info.pickUpType = ReadName<Core::PickUpType>(fields, "pickUpType",
                                                 {{"Coins", Core::PickUpType::Coins},
                                                  {"Gloves", Core::PickUpType::Gloves},
                                                  {"Rockets", Core::PickUpType::Rockets}},
                                                 Core::PickUpType::Coins);
    info.boosterType =
        ReadName<Core::Bonuses::BoosterType>(fields, "boosterType",
                                             {{"Unlimited", Core::Bonuses::BoosterType::Unlimited},
                                              {"Limited", Core::Bonuses::BoosterType::Limited}},
                                             Core::Bonuses::BoosterType::Limited);
    info.rewardValue = fields.Int("rewardValue");
    // Zero passes; only negative values are rejected.
    if (info.rewardValue < 0)
    {
        Fail(fields, "rewardValue", "a whole number of 0 or more", std::to_string(info.rewardValue));
    }
    parsed.settings.rotationSpeed = fields.FloatOr("rotationSpeed", 0.0f);
    if (fields.Has("pickUpVFX"))
    {
        parsed.settings.pickUpVFX = Common::TemplateFields::ReadTemplate(fields, "pickUpVFX", context);
    }
    parsed.config = fields.StringOr("config", "");
    const std::string_view expected = ConfigFor(info.pickUpType);
    // The match must be exact both ways: Gloves without a config fails because "" differs from
    // GLOVES_CONFIG, and Coins naming any config fails because "" is expected.
    if (parsed.config != expected)
    {
        Fail(fields, "config", expected.empty() ? "nothing for coins" : "'" + std::string(expected) + "'",
             parsed.config.empty() ? "nothing" : "'" + parsed.config + "'");
    }
    parsed.boxCollider = fields.StringOr("boxCollider", "");
    parsed.rewardValueText = fields.StringOr("rewardValueText", "");
    return parsed;
}

void Create(Engine::SceneObject& object, const ParsedPickUpFields& fields,
            Engine::InstantiateContext& context)
{
    // Works on a copy because the parsed fields are const; the name and config belong to this
    // instance.
    PickUpFields settings = fields.settings;
    settings.info.name = object.Name();
    if (!fields.config.empty())
    {
        settings.info.config = Core::Bonuses::PickUpCatalogue::FindConfig(fields.config);
        // A name that finds nothing is only logged: the pickup is still added, with a null config,
        // so code reading it must cope with null for gloves and rockets too.
        if (!settings.info.config)
        {
            spdlog::error("The pickup '{}' names the booster settings '{}', which are not loaded.",
                          object.Name(), fields.config);
        }
    }
    object.AddComponent<PickUp>(
        std::move(settings), Engine::Ref<Engine::SceneObject>(&context.Object(fields.boxCollider)),
        Engine::Ref<Engine::SceneObject>(Common::TemplateFields::Link(context, fields.rewardValueText)));
}

} // namespace

void RegisterPickUpComponentTypes()
{
    // CataloguePickUpTemplates looks components up by this same KIND and type, so the two must
    // change together.
    Engine::ComponentTypes::Register<ParsedPickUpFields>(KIND, Parse, Create);
}

void CataloguePickUpTemplates(const Engine::TemplateLibrary& templates,
                              std::shared_ptr<const Configuration::PickUpConfigs> configs)
{
    // Must precede the loop, whose FindConfig calls look the settings up in the catalogue.
    Core::Bonuses::PickUpCatalogue::SetConfigs(std::move(configs));
    for (const std::string& name : templates.Names())
    {
        const auto* fields = templates.Find(name)->FindComponent<ParsedPickUpFields>(KIND);
        if (!fields)
        {
            continue;
        }
        Core::Bonuses::PickUpInfo info = fields->settings.info;
        info.name = name;
        // Unlike Create, a config that is not found is not logged here; the entry is registered
        // with null.
        info.config = Core::Bonuses::PickUpCatalogue::FindConfig(fields->config);
        Core::Bonuses::PickUpCatalogue::Register(std::move(info));
    }
}

} // namespace Tarvik::GamePlay
