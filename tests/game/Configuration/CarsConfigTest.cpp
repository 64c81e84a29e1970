/*
 * Checks how the car catalogue looks up skins and trails, draws a random skin and validates
 * itself. The fixture writes the wanted skin and car names into a temporary folder, loads it and
 * records the reports that failed look-ups send. Look-up results are mostly compared by address,
 * because the question is which record was returned and not just which name it carries.
 */
#include "engine/core/Log.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/NotSupportedError.h"
#include "game/Support/TestServices.h"

#include "game/Configuration/ConfigFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace Tarvik::Configuration
{
namespace
{

using Json = nlohmann::ordered_json;
using Testing::ConfigFolder;

// A catalogue with these usual skins and premium cars (the other values as shipped), and the error
// reports its lookups send.
class CarsCatalogue : public ::testing::Test
{
protected:
    // The returned reference points into config, which the next call replaces. A test that needs
    // two catalogues at once has to copy them.
    const CarsConfig& Load(const std::vector<std::string>& usual, const std::vector<std::string>& premium)
    {
        folder.Edit("CarSkinsConfig.json",
                    [&](Json& j)
                    {
                        j["configs"] = Json::array();
                        for (const auto& skin : usual)
                        {
                            j["configs"].push_back({{"skin", skin}, {"cost", 100}, {"legendary", false}});
                        }
                    });
        folder.Edit("CarsConfig.json",
                    [&](Json& j)
                    {
                        // Copied by value, because the next line empties the array it comes from.
                        const Json car = j["premiumCars"][0];
                        j["premiumCars"] = Json::array();
                        for (const auto& name : premium)
                        {
                            // Each premium car is a clone of the first shipped one, so its other
                            // fields are valid and only the name differs.
                            j["premiumCars"].push_back(car);
                            j["premiumCars"].back()["carViewPrefab"] = name;
                        }
                    });
        config = LoadGameConfig(folder.Path());
        CarsConfig::SetErrorReporter([this](const std::string& key, const std::string& message)
                                     { reports.emplace_back(key, message); });
        return config->CarsConfig();
    }

    Tarvik::Testing::TestServices services;
    ConfigFolder folder;
    std::shared_ptr<const GameConfig> config;
    // Key and message of each report, in the order they arrive.
    std::vector<std::pair<std::string, std::string>> reports;
};

TEST_F(CarsCatalogue, EventCarIsFoundEvenWithoutUsualSkins)
{
    const CarsConfig& cars = Load({}, {"Premium_A"});
    // The event car is in neither list, yet it is found before the empty usual list can raise an
    // error.
    EXPECT_EQ(cars.GetCarSkin("Event_Goldbug"), "Event_Goldbug");
    try
    {
        cars.GetCarSkin("Skin_A");
        FAIL() << "an empty usual list is a configuration error";
    }
    catch (const std::invalid_argument& error)
    {
        // The text is compared character for character, so a change to its wording has to be made
        // here as well.
        EXPECT_STREQ(error.what(), "Skins config lenght is zero");
    }
    // Skin_A is in the usual list here, but an empty premium list is refused all the same.
    EXPECT_THROW(Load({"Skin_A"}, {}).GetCarSkin("Skin_A"), std::invalid_argument) << "empty premium list";
}

TEST_F(CarsCatalogue, UsualSkinWinsOverAPremiumCarOfTheSameName)
{
    const CarsConfig& cars = Load({"Skin_A", "Shared"}, {"Premium_A", "Shared"});
    // Both lists hold "Shared" at index 1, so comparing the text would pass for either; the
    // address shows that the usual skin was returned.
    EXPECT_EQ(&cars.GetCarSkin("Shared"), &cars.UsualSkins()[1].Skin());
    EXPECT_EQ(&cars.GetCarSkin("Premium_A"), &cars.PremiumCars()[0].CarViewPrefab());
    EXPECT_TRUE(reports.empty());
}

TEST_F(CarsCatalogue, UnknownSkinFallsBackToTheFirstUsualSkinWithAReport)
{
    const CarsConfig& cars = Load({"Skin_A", "Skin_B"}, {"Premium_A"});
    EXPECT_EQ(&cars.GetCarSkin("Skin_Gone"), &cars.UsualSkins()[0].Skin());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "GetCarSkin");
    EXPECT_EQ(reports[0].second,
              "Cannot find skin with name Skin_Gone in list, returned first default one Skin_A");
}

TEST_F(CarsCatalogue, TrailIsFoundByRecordNotByName)
{
    const CarsConfig& cars = Load({"Skin_A"}, {"Premium_A"});
    // A reference to the record inside the list, so the look-up is given that record's own
    // address.
    const TrailConfigObject& listed = cars.Trails()[2];
    EXPECT_EQ(&cars.GetCarTrails(listed), &listed);
    EXPECT_TRUE(reports.empty());

    // A copy on purpose: it has the same name and contents as Trails()[1] but another address, so
    // the look-up misses it and falls back to Trails()[0].
    const TrailConfigObject sameName = cars.Trails()[1];
    EXPECT_EQ(&cars.GetCarTrails(sameName), &cars.Trails()[0]);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "GetCarTrails");
    EXPECT_EQ(reports[0].second,
              "Cannot find trail with name Trail_Sparks in list, returned first default one Trail_Default");
    EXPECT_EQ(&cars.GetCarTrails(cars.DefaultTrail()), &cars.Trails()[0]) << "the default is its own record";
}

TEST_F(CarsCatalogue, WithoutAReporterTheFallbackIsLoggedAsAnAnalyticsError)
{
    const CarsConfig& cars = Load({"Skin_A"}, {"Premium_A"});
    // Has to follow Load, which installs the recording reporter.
    CarsConfig::SetErrorReporter(nullptr);
    Engine::InitLog();
    Engine::LogCapture log;
    cars.GetCarSkin("Skin_Gone");
    EXPECT_TRUE(log.Contains("error: [Analytics] GetCarSkin: Cannot find skin with name Skin_Gone"));
}

TEST_F(CarsCatalogue, RandomSkinIsUniformOverUsualAndPremium)
{
    const CarsConfig& cars = Load({"S0", "S1", "S2", "S3"}, {"P0", "P1"});
    const Tarvik::Testing::TestServices seeded{20240517};
    // Six entries should get about 10000 draws each. The tolerance of 0.01 allows 600 either way,
    // over six standard deviations of about 91. Choosing a list first and then an entry would give
    // 1/8 and 1/4 instead of 1/6 and fail clearly.
    constexpr int DRAWS = 60000;
    std::map<const std::string*, int> counts;
    for (int i = 0; i < DRAWS; ++i)
    {
        ++counts[&cars.GetRandomCarSkin()];
    }
    std::vector<const std::string*> entries;
    for (const auto& skin : cars.UsualSkins())
    {
        entries.push_back(&skin.Skin());
    }
    for (const auto& car : cars.PremiumCars())
    {
        entries.push_back(&car.CarViewPrefab());
    }
    // Checked before the loop, because counts[entry] would add an entry that was never drawn and
    // so hide it from this comparison.
    EXPECT_EQ(counts.size(), entries.size());
    for (const std::string* entry : entries)
    {
        EXPECT_NEAR(counts[entry] / static_cast<double>(DRAWS), 1.0 / 6.0, 0.01) << *entry;
    }
}

TEST_F(CarsCatalogue, ValidationStopsAtTheFirstBadSkinThenMakesBackgroundsOpaque)
{
    // Both catalogues are copied, since the second Load replaces the configuration behind the
    // first.
    const CarsConfig withEmptySkin = Load({"Skin_A", "Skin_B", "", "Skin_D"}, {"Premium_A", "Premium_B"});
    const CarsConfig withOneSkin = Load({"Skin_A"}, {"Premium_A", "Premium_B"});
    // Builds a mesh check that fails for one name only. The name is captured by value because the
    // parameter is gone when the check runs.
    const auto hasMeshExcept = [](std::string missing)
    { return [missing](const std::string& skin) { return skin != missing; }; };
    struct Case
    {
        const CarsConfig& catalogue;
        std::string noMesh;
        const char* message;
    };
    // Skin_B at index 1 is reported before the empty name at index 2, and that empty name before
    // Skin_D at index 3. Premium_B is reached only with a usual list that has no fault.
    for (const Case& c : {
             Case{withEmptySkin, "Skin_B",
                  "There is an invalid skin MESH data in skin Skin_B, at config element 1"},
             Case{withEmptySkin, "Skin_D", "There is an invalid skin data in skins config at element 2"},
             Case{withOneSkin, "Premium_B",
                  "There is an invalid skin MESH data in premium car Premium_B, at config element 1"},
         })
    {
        // OnValidate changes the record, so it works on a copy.
        CarsConfig cars = c.catalogue;
        try
        {
            cars.OnValidate(hasMeshExcept(c.noMesh));
            ADD_FAILURE() << c.message;
        }
        catch (const NotSupportedError& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }

    // Builds on the files left by the last Load, where premium car 1 is Premium_B. The final 80 is
    // the alpha, 128/255 or about 0.5, which validation raises to 1.
    folder.Edit("CarsConfig.json", [](Json& j) { j["premiumCars"][1]["backgroundColor"] = "#FF7A3D80"; });
    Engine::InitLog();
    Engine::LogCapture log;
    CarsConfig cars = LoadGameConfig(folder.Path())->CarsConfig();
    cars.OnValidate([](const std::string&) { return true; });
    EXPECT_EQ(cars.PremiumCars()[1].BackgroundColor().a, 1.0f);
    EXPECT_NEAR(cars.PremiumCars()[1].BackgroundColor().r, 1.0f, 1e-6f) << "only the alpha changes";
    // The whole log is compared, so Premium_A must not produce a line of its own.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"info: <color=aqua>Color background in \"Premium_B\" was "
                                                    "changed on 1</color>"});
}

} // namespace
} // namespace Tarvik::Configuration
