// When the flow offers a booster for free before a match and when the menu offers one for a video, on the
// real flow with the shipped configuration (gloves from match 3, rockets from match 5).
#include "FlowFixture.h"

#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/PopUpsManager.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "support/CaseName.h"

namespace Tarvik::Core
{
namespace
{

struct OfferCase
{
    std::string name;
    std::int32_t matches; ///< matches already started
    std::int32_t gloves;  ///< gloves boosters received from rewards
    std::int32_t rockets; ///< rocket boosters received from rewards
    bool carHoldsGloves;  ///< the player's car holds gloves now
    bool glovesPopup, rocketPopup, glovesButton, rocketsButton;
};

class BoosterOfferRules : public Testing::FlowTest, public ::testing::WithParamInterface<OfferCase>
{
};

TEST_P(BoosterOfferRules, FollowTheMatchesAndTheBoostersHeld)
{
    const OfferCase& c = GetParam();
    Testing::ShippedPickUps pickUps;
    StoreProfile({{"MatchesCount", c.matches}, {"GlovesCount", c.gloves}, {"RocketCount", c.rockets}});
    Build();
    ASSERT_EQ(config->RewardBonusesConfig().GlovesBonusStartWitchMatch(), 3);
    ASSERT_EQ(config->RewardBonusesConfig().RocketBonusStartWithMatch(), 5);
    if (c.carHoldsGloves)
    {
        const Configuration::RewardPickUpData& gloves =
            config->RewardBonusesConfig().RewardPickUpsData().front();
        Bonuses::PickUpCatalogue::Register(Bonuses::PickUpInfo{
            gloves.PickUp(), PickUpType::Gloves, Bonuses::BoosterType::Unlimited, 0, pickUps.Gloves()});
        meta->GivePlayerSomeBooster(gloves, Model::GamePlace::Menu);
        meta->Player().GlovesCount = c.gloves;
        ASSERT_TRUE(meta->Game().CarsManager().PlayerCar()->BoostersHandler().HasGloves());
    }
    const PopUpsManager& popUps = meta->PopUpsManager();
    EXPECT_EQ(popUps.ShouldShowGlovesPopup(), c.glovesPopup);
    EXPECT_EQ(popUps.ShouldShowRocketPopup(), c.rocketPopup);
    EXPECT_EQ(popUps.ShowGlovesRvButton(), c.glovesButton);
    EXPECT_EQ(popUps.ShowRocketsRvButton(), c.rocketsButton);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, BoosterOfferRules,
    ::testing::Values(
        OfferCase{"first match of a profile", 0, 0, 0, false, false, false, false, false},
        OfferCase{"before the second match", 1, 0, 0, false, false, false, false, false},
        OfferCase{"before the third match gloves are free", 2, 0, 0, false, true, false, true, false},
        OfferCase{"gloves once received are never free again", 2, 1, 0, false, false, false, true, false},
        OfferCase{"later matches offer gloves for a video", 6, 1, 0, false, false, false, true, true},
        OfferCase{"before the fifth match rockets are free", 4, 1, 0, false, false, true, true, true},
        OfferCase{"a car holding gloves is offered none", 4, 1, 0, true, false, true, false, true}),
    TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::Core
