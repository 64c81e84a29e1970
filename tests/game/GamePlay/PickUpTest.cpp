// The pickup component and its template kind: labels, collecting, spinning, the catalogue of the shipped
// pickup templates and broken pickup templates.

#include "game/GamePlay/PickUp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/DataError.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/BonusesConfig.h"
#include "game/Configuration/BotsConfig.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/FeaturesConfig.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Configuration/RewardBonusesConfig.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/GameComponentTypes.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/GamePlay/PickUpComponentTypes.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tarvik::GamePlay::Testing
{
namespace
{

using Core::Testing::ShippedDataFolder;

// Has to run before a template is loaded, both in the fixture and in the shipped-data test, so
// that the component type names in the JSON are known.
void RegisterKinds()
{
    RegisterGameComponentTypes();
}

/// A pickup template of that kind and value, with a trigger, a label and the "Sparkle" effect.
std::string PickUpText(const std::string& name, const std::string& type, int value, const std::string& config)
{
    // The "config" key is left out altogether when no settings are named: PickUpText("Coins10",
    // "Coins", 10, "") gives a "rewardValue" of 10 and no settings field, not an empty one. The
    // spin test relies on the fixed speed of 90 and the collecting test on the effect name
    // "Sparkle". "rewardValueText" has to match the name of the child that carries the TextMesh.
    return R"({ "name": ")" + name + R"(", "layer": 12,
  "components": [
    { "type": "Collider", "shape": "Box", "size": [1, 1, 1], "isTrigger": true },
    { "type": "PickUp", "pickUpType": ")" +
           type + R"(", "rewardValue": )" + std::to_string(value) +
           R"(, "rotationSpeed": 90, "pickUpVFX": "Sparkle", "rewardValueText": "Label")" +
           (config.empty() ? "" : R"(, "config": ")" + config + R"(")") + R"( } ],
  "children": [ { "name": "Label", "components": [ { "type": "TextMesh" } ] } ] })";
}

class PickUpTest : public ::testing::Test
{
protected:
    // The kinds are registered first, then the texts go into the library, and the filled library
    // is installed in the scene. The pickups are loaded ahead of the "Sparkle" template they name,
    // so loading one does not need its effect to be present yet.
    PickUpTest()
    {
        Engine::InitLog();
        RegisterKinds();
        library.LoadText(PickUpText("Coins10", "Coins", 10, ""), "Coins10.json");
        library.LoadText(PickUpText("Gloves5", "Gloves", 5, "GlovesConfig"), "Gloves5.json");
        library.LoadText(PickUpText("Rockets3", "Rockets", 3, "RocketLauncherConfig"), "Rockets3.json");
        library.LoadText(
            R"({ "name": "Sparkle", "components": [ { "type": "ParticleEffect", "duration": 0.5 } ] })",
            "Sparkle.json");
        library.Install(scene.GetTemplates());
        Core::Bonuses::PickUpCatalogue::SetConfigs(
            Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config"));
    }

    // The reference points into the scene and is dead once the pickup's object is removed. The
    // result of GetComponent is dereferenced unchecked, so the name has to be that of a template
    // with a PickUp component.
    PickUp& Make(const std::string& name, const Engine::Vec3& position = Engine::Vec3(0.0f))
    {
        return *scene.Instantiate(name, position, Engine::Math::Identity()).GetComponent<PickUp>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(0.02f);
        }
    }

    Tarvik::Testing::TestServices services;
    Engine::TemplateLibrary library;
    Engine::Scene scene;
    // Built from scene, so it has to be declared after it. Members are destroyed in reverse order,
    // which takes physics away before the scene it refers to.
    Engine::PhysicsScene physics{scene};
};

struct LabelCase
{
    // Doubles as the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char* pickUp;
    const char* label;
};

class PickUpLabelTest : public PickUpTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(PickUpLabelTest, SetupNumbersTheSpotAndLabelsTheValue)
{
    PickUp& pickUp = Make(GetParam().pickUp);
    pickUp.Setup(4);
    EXPECT_EQ(pickUp.Index(), 4);
    ASSERT_NE(pickUp.RewardValueText(), nullptr);
    EXPECT_EQ(pickUp.RewardValueText()->Text(), GetParam().label);
}

// Coins and rockets show a plain count, while gloves show their value as seconds: 10 becomes "+10"
// and 5 becomes "+5 sec".
INSTANTIATE_TEST_SUITE_P(Kinds, PickUpLabelTest,
                         ::testing::Values(LabelCase{"Coins10", "+10"}, LabelCase{"Gloves5", "+5 sec"},
                                           LabelCase{"Rockets3", "+3"}),
                         [](const auto& info) { return std::string(info.param.pickUp); });

TEST_F(PickUpTest, TheTemplateGivesItsValuesAndBoosterSettings)
{
    const PickUp& gloves = Make("Gloves5");
    EXPECT_EQ(gloves.PickUpType(), Core::PickUpType::Gloves);
    EXPECT_EQ(gloves.BoosterType(), Core::Bonuses::BoosterType::Limited);
    EXPECT_EQ(gloves.RewardValue(), 5);
    EXPECT_EQ(gloves.Info().name, "Gloves5");
    // A dynamic_cast yields null both for a missing object and for one of another class, so a
    // non-null result proves that settings are present and of the right type.
    EXPECT_NE(dynamic_cast<const Configuration::GlovesConfig*>(gloves.PickUpConfig()), nullptr);
    EXPECT_NE(dynamic_cast<const Configuration::RocketLauncherConfig*>(Make("Rockets3").PickUpConfig()),
              nullptr);
    EXPECT_EQ(Make("Coins10").PickUpConfig(), nullptr);
}

TEST_F(PickUpTest, PickItShowsTheEffectSwitchesTheTriggerOffAndRemovesThePickupOnce)
{
    PickUp& pickUp = Make("Coins10", Engine::Vec3(3.0f, 1.0f, -2.0f));
    // A handle that turns false once the object is gone. It is taken before collecting because the
    // plain reference pickUp dangles after the next frame.
    const Engine::Ref<Engine::SceneObject> object(&pickUp.GetSceneObject());
    int raised = 0;
    pickUp.PickedUp.Add([&raised](PickUp&) { ++raised; });

    pickUp.PickIt();
    // The object exists until the frame ends, so a second call in the same frame is possible and
    // must not raise PickedUp again.
    pickUp.PickIt();

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(pickUp.IsPickedUp());
    EXPECT_FALSE(pickUp.BoxCollider()->Enabled());
    // The effect comes from the scene's pool: the one instance of it on show.
    Common::EffectPool& pool = Common::EffectPool::Of(scene);
    ASSERT_EQ(pool.ShowingCount(), 1u);
    Engine::SceneObject* effect = scene.Find("EffectPool/Sparkle");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_NEAR(glm::length(effect->GetTransform().Position() - Engine::Vec3(3.0f, 1.0f, -2.0f)), 0.0f,
                1e-5f);
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleEffect>()->IsPlaying());

    Frames(1);
    EXPECT_FALSE(object) << "the pickup goes at the end of the frame";
    // One frame has already run, so this makes 21 frames or 0.42 s, still short of the 0.5 s
    // duration. The 10 frames that follow make it 31 or 0.62 s, which is past it.
    Frames(20);
    EXPECT_TRUE(effect->ActiveInHierarchy()) << "on show for its particles' 0.5 s";
    Frames(10);
    EXPECT_FALSE(effect->ActiveInHierarchy()) << "the effect goes after its duration";
    EXPECT_EQ(pool.ShowingCount(), 0u);
    EXPECT_EQ(pool.WaitingCount(), 1u) << "kept for the next pickup collected";
}

TEST_F(PickUpTest, ItSpinsAboutTheVerticalAxisAtItsSpeed)
{
    PickUp& pickUp = Make("Coins10");
    Frames(10);
    const Engine::Vec3 forward = pickUp.GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    // Ten frames of 0.02 s are 0.2 s, and 90 degrees a second for that long is 18 degrees. The
    // absolute value accepts either direction of turn; the zero y above ties the spin to the
    // vertical axis.
    EXPECT_NEAR(std::abs(glm::degrees(std::atan2(forward.x, forward.z))), 90.0f * 0.2f, 0.01f);
}

TEST_F(PickUpTest, APickUpNamingTheWrongBoosterSettingsIsRefusedWithTheFieldNamed)
{
    // The settings named here exist but belong to rockets, so the refusal is about the mismatch
    // and not about an unknown name.
    const std::string text = PickUpText("Broken", "Gloves", 5, "RocketLauncherConfig");
    try
    {
        library.LoadText(text, "Broken.json");
        FAIL() << "loaded";
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_NE(std::string(error.what()).find("Broken.json"), std::string::npos) << error.what();
        EXPECT_NE(error.Field().find("config"), std::string::npos) << error.what();
    }
    // Rockets without settings are refused, although the fixture's coins load without them.
    EXPECT_THROW(library.LoadText(PickUpText("NoSettings", "Rockets", 1, ""), "NoSettings.json"),
                 Engine::DataError);
    EXPECT_THROW(library.LoadText(PickUpText("Negative", "Coins", -1, ""), "Negative.json"),
                 Engine::DataError);
}

TEST(ShippedPickUpsTest, EveryPickupTheConfigurationNamesIsCataloguedWithItsSettings)
{
    Engine::InitLog();
    Tarvik::Testing::TestServices services;
    RegisterKinds();
    const auto root = ShippedDataFolder();
    Engine::TemplateLibrary templates;
    templates.LoadFolder(root / "templates" / "Boosters");
    const auto config = Configuration::LoadGameConfig(root / "config");
    CataloguePickUpTemplates(templates, Configuration::LoadPickUpConfigs(root / "config"));

    std::vector<std::string> named = config->BonusesConfig().PickUpsData();
    for (const auto& reward : config->RewardBonusesConfig().RewardPickUpsData())
    {
        named.push_back(reward.PickUp());
    }
    for (const auto& data : config->FeaturesConfig().PickUpsLevelsStart())
    {
        named.push_back(data.PickUp());
    }
    named.push_back(config->BotsConfig().GlovesAvailableForBotsOnStart());
    named.push_back(config->BotsConfig().RocketsAvailableForBotsOnStart());
    for (const std::string& name : named)
    {
        const Core::Bonuses::PickUpInfo* info = Core::Bonuses::PickUpCatalogue::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->name, name);
        // The rule for settings depends on the kind: none for coins, a class of their own for
        // gloves and for rockets. A new kind needs a case here to have its settings checked.
        switch (info->pickUpType)
        {
        case Core::PickUpType::Coins:
            EXPECT_EQ(info->PickUpConfig(), nullptr) << name;
            break;
        case Core::PickUpType::Gloves:
            EXPECT_NE(dynamic_cast<const Configuration::GlovesConfig*>(info->PickUpConfig()), nullptr)
                << name;
            break;
        case Core::PickUpType::Rockets:
            EXPECT_NE(dynamic_cast<const Configuration::RocketLauncherConfig*>(info->PickUpConfig()), nullptr)
                << name;
            break;
        }
    }
}

} // namespace
} // namespace Tarvik::GamePlay::Testing
