/*
 * Loads the shipped configuration folder and checks that its numbers and names fit together: game
 * feel derived from several settings, a filled store, and template references that match the
 * folder's README. Every test loads the data afresh, so none depends on another. Many checks are
 * ranges or relations between settings, which leaves room for tuning. Loading records each
 * reference with its file, field path and template name, and CheckTemplateReferences then puts the
 * names to a callback and throws when one is refused.
 */
#include "engine/core/Log.h"
#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigLoader.h"

#include "game/Configuration/ConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace Tarvik::Configuration
{
namespace
{

using Testing::ShippedConfigFolder;

constexpr float PHYSICS_STEP = 0.02f; // seconds
constexpr float GRAVITY = 9.81f;      // world units per second squared
constexpr float CAR_MASS = 1.0f;      // the car template's body mass the numbers are tuned for

// The names listed under the README's "Template names" heading, one "- `Name`" line each.
std::set<std::string> ReadmeTemplateNames()
{
    // If the file can't be opened, the loop below never runs and the result is an empty set, which
    // then fails the comparison with the referenced names.
    std::ifstream readme(ShippedConfigFolder() / "README.md");
    std::set<std::string> names;
    bool inList = false;
    for (std::string line; std::getline(readme, line);)
    {
        // rfind with position 0 tests only the start of the line. Each second-level heading sets
        // the flag anew, so the list ends at the next one, while a "### " heading leaves it
        // unchanged.
        if (line.rfind("## ", 0) == 0)
        {
            inList = line.find("Template names") != std::string::npos;
        }
        else if (inList && line.rfind("- `", 0) == 0)
        {
            // The name starts at index 3, after the opening backtick. In "- `Rocket`" the closing
            // one is at index 9, so 9 - 3 = 6 characters are taken.
            names.insert(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return names;
}

TEST(ShippedConfig, LoadsAndPlaysLikeTheDesignSays)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    const auto& field = config->GameFieldConfig();
    const auto& cars = config->CarsConfig();

    EXPECT_GE(field.FieldSize(), 20);
    EXPECT_LE(field.FieldSize(), 30);
    EXPECT_FLOAT_EQ(field.HexagonRadius(), 1.5f);
    EXPECT_NEAR(field.HexagonWidth(), 1.5f * 1.7320508f, 1e-6f);
    EXPECT_GE(field.Levels().size(), 3u);

    // Rows of hexagons lie 1.5 radii apart, here 2.25 units, so a field of size 20 is 45 units
    // deep and one of size 30 is 67.5.
    const float fieldDepth = 1.5f * field.HexagonRadius() * static_cast<float>(field.FieldSize());
    // Long enough that a newcomer who does not steer yet lives through the first quarter of a minute.
    EXPECT_GE(fieldDepth / cars.MAXVelocity(), 12.0f) << "seconds to cross the field";
    // Together with the lower bound this ties speed to field size: a depth of 45 units allows a
    // top speed of about 2.65 to 3.75.
    EXPECT_LE(fieldDepth / cars.MAXVelocity(), 17.0f) << "seconds to cross the field";
    EXPECT_FLOAT_EQ(cars.MaxVelocitySqr(), cars.MAXVelocity() * cars.MAXVelocity());
    // Yaw is taken as degrees per physics step, and dividing by the step gives degrees per second.
    // The bounds below allow 3.6 to 6 degrees a step.
    const float turnAroundSeconds = 180.0f / (cars.Yaw() / PHYSICS_STEP);
    EXPECT_GE(turnAroundSeconds, 0.6f);
    EXPECT_LE(turnAroundSeconds, 1.0f) << "a U-turn in about a second";
    EXPECT_EQ(cars.JumpForce().x, 0.0f);
    // The jump force acts as an impulse: divided by the mass it is the take-off speed v, and
    // rising and falling back to the same height takes 2v / g.
    const float airtime = 2.0f * cars.JumpForce().y / CAR_MASS / GRAVITY;
    EXPECT_GT(airtime * cars.MAXVelocity(), 2.0f * field.HexagonRadius()) << "a jump clears one missing tile";

    // A small crowd in the first levels, a full one after them.
    EXPECT_GE(config->BotsConfig().BotsCount(), 4);
    EXPECT_LE(config->BotsConfig().BotsCountIncreaseAfterLevel(), 5);
    EXPECT_GE(config->BotsConfig().BotsCountAfterIncrease(), 8);
    EXPECT_LE(config->BotsConfig().BotsCountAfterIncrease(), 10);
    EXPECT_EQ(config->AdsConfig().MoneyPrizes(), (std::vector<std::int32_t>{45, 30, 30, 15}));
    // Every place that wins money needs a congratulation of its own, so a prize added to one file
    // calls for a text in the other.
    EXPECT_GE(config->UIConfig().CongratsForPlace().size(), config->AdsConfig().MoneyPrizes().size());
    EXPECT_GT(config->CameraConfig().StoreCameraMotionDuration(), 0.0f);

    const auto& positions = field.Trampolines().TrampolinePositions();
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        // Ids must equal list positions, so a gap, a duplicate or a reordered entry fails.
        EXPECT_EQ(positions[i].Id(), i);
    }

    const auto& layers = config->LayersConfig();
    // A set keeps equal values once, so its size reaches six only when no two of the layers
    // coincide.
    const std::set<int> distinctLayers{layers.HexagonLayer(),    layers.TrampolineLayer(),
                                       layers.SafeIslandLayer(), layers.GroundLayer(),
                                       layers.PickUpsLayer(),    cars.CarLayer()};
    EXPECT_EQ(distinctLayers.size(), 6u);
}

TEST(ShippedConfig, CatalogueFillsTheStore)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    const auto& cars = config->CarsConfig();
    const auto& skins = cars.UsualSkins();
    const auto priced = std::count_if(skins.begin(), skins.end(), [](const auto& s) { return s.Cost() > 0; });
    const auto legendary =
        std::count_if(skins.begin(), skins.end(), [](const auto& s) { return s.Legendary(); });
    EXPECT_GE(priced, 8);
    EXPECT_GE(legendary, 2);
    // Strictly less, so at least one cell of the first page is left over for other skins.
    EXPECT_LT(legendary, config->ShopConfig().ShopCellsPerPage())
        << "the legendary group shares the first page";
    EXPECT_GE(cars.PremiumCars().size(), 3u);
    EXPECT_GE(cars.Trails().size(), 6u);

    // Addresses are compared, so the default skin must resolve to the first list entry itself and
    // not merely to an equal one.
    EXPECT_EQ(&cars.GetCarSkin(cars.DefaultPlayerSkin()), &skins.front().Skin())
        << "a new player's skin is listed";
    const TrailConfigObject* cheapestOrdinary = nullptr;
    for (const auto& trail : cars.Trails())
    {
        // The strict comparison keeps the earlier trail when two cost the same.
        if (!trail.Legendary() && (cheapestOrdinary == nullptr || trail.Cost() < cheapestOrdinary->Cost()))
        {
            cheapestOrdinary = &trail;
        }
    }
    ASSERT_NE(cheapestOrdinary, nullptr);
    EXPECT_EQ(cheapestOrdinary->Trail(), cars.DefaultTrail().Trail()) << "the store's default trail cell";

    Engine::InitLog();
    Engine::LogCapture log;
    // Validation may change the object, so it runs on copies, and a correction shows up as a
    // captured log line. The callback accepts every name, which leaves only the data itself to
    // complain about.
    CarsConfig validated = cars;
    validated.OnValidate([](const std::string&) { return true; });
    BonusesConfig bonuses = config->BonusesConfig();
    bonuses.OnValidate();
    EXPECT_TRUE(log.Lines().empty()) << "the shipped data needs no correction";
}

// Comparing whole sets works both ways: a template used but not listed fails, and so does one
// listed but no longer used.
TEST(ShippedConfig, NamesExactlyTheTemplatesItsReadmeLists)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    const auto pickUpConfigs = LoadPickUpConfigs(ShippedConfigFolder());
    std::set<std::string> referenced;
    for (const auto* list : {&config->TemplateReferences(), &pickUpConfigs->TemplateReferences()})
    {
        for (const auto& reference : *list)
        {
            referenced.insert(reference.templateName);
        }
    }
    EXPECT_EQ(referenced, ReadmeTemplateNames());
}

TEST(TemplateReferences, RecordFileFieldAndName)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    const auto has = [&](const std::string& file, const std::string& field, const std::string& name)
    {
        // References store the full path as text, so the file name is joined to the folder in the
        // same way before comparing.
        const std::string path = (ShippedConfigFolder() / file).string();
        const auto& refs = config->TemplateReferences();
        return std::any_of(refs.begin(), refs.end(),
                           [&](const TemplateReference& r)
                           { return r.file == path && r.fieldPath == field && r.templateName == name; });
    };
    EXPECT_TRUE(has("GameFieldConfig.json", "levels[2].environment", "Environment_Glacier"));
    EXPECT_TRUE(has("TrampolinesConfig.json", "shockWavePrefab", "ShockWave"));
    EXPECT_TRUE(has("CarSkinsConfig.json", "configs[0].skin", "Skin_Pebble"));
    EXPECT_TRUE(has("CarsConfig.json", "defaultTrail.trail", "Trail_Default"));
    EXPECT_TRUE(has("HitsViewConfig.json", "hintsViews[2]", "Hint_Rockets"));
}

TEST(TemplateReferences, CheckNamesTheFirstMissingTemplate)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    EXPECT_NO_THROW(CheckTemplateReferences(*config, [](const std::string&) { return true; }));
    try
    {
        // Only this one name is refused, so the message must lead to the exact file and the
        // zero-based entry that uses it.
        CheckTemplateReferences(*config, [](const std::string& name) { return name != "Trail_Sparks"; });
        FAIL() << "a missing template must be reported";
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  (ShippedConfigFolder() / "CarsConfig.json").string() +
                      ": field 'trails[1].trail': expected the name of a template, found 'Trail_Sparks'");
    }

    const auto pickUpConfigs = LoadPickUpConfigs(ShippedConfigFolder());
    EXPECT_EQ(pickUpConfigs->Find("GlovesConfig").get(), &pickUpConfigs->Gloves());
    // An unknown config name gives null and does not throw.
    EXPECT_EQ(pickUpConfigs->Find("Nothing"), nullptr);
    EXPECT_THROW(
        CheckTemplateReferences(*pickUpConfigs, [](const std::string& name) { return name != "Rocket"; }),
        Engine::DataError);
}

} // namespace
} // namespace Tarvik::Configuration
