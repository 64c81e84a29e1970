// A car's gloves booster: grants, the ring of gloves, the timed bar and pickups collected by the trigger.

#include "CarsFixture.h"

#include "engine/anim/Gradient.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Core/Cars/GlovesAura.h"
#include "game/GamePlay/PickUp.h"
#include "game/UI/RadialProgressBar.h"

#include <cmath>
#include <stdexcept>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

using Bonuses::BoosterType;

// Drives a car's boosters through grants, elapsed time and a physics trigger, then checks what the
// player would notice: the ring of gloves, the timed bar, the raised events and the coin count.
// Most tests build a car, hand a pickup to its CarBoosters and run frames, fifty to the second, so
// that time passes or a ring change settles. CarWithBars builds the full car and counts glove
// events in glovesEvents; the ring and trigger tests use the plainer floating car. Every test
// starts from a fresh Load, and the ring tests load again with their own glove settings before
// making a car.
class CarBoostersTest : public CarsTest
{
protected:
    void SetUp() override { Load(); }

    /// The shipped player car, with radial bars on its bar objects when the template has none yet.
    Car& CarWithBars(const Bonuses::PickUpInfo* startingPickUp = nullptr)
    {
        Engine::SceneObject& object =
            scene.Instantiate(Cars().CarPrefab(), Engine::Vec3(0, 5, 0), Engine::Math::Identity());
        Car& car = *object.GetComponent<Car>();
        // A bar object may be null and is then skipped, and one that already has its component
        // keeps it, so no bar gets two.
        for (Engine::SceneObject* bar : {car.GlovesRadialBar(), car.RocketRadialBar()})
        {
            if (bar && !bar->GetComponent<UI::RadialProgressBar>())
            {
                bar->AddComponent<UI::RadialProgressBar>(Engine::Ref<Engine::SceneObject>(),
                                                         Engine::Ref<Engine::SceneObject>(),
                                                         Engine::Gradient());
            }
        }
        // The counter is attached only after Setup, so gloves granted through startingPickUp do
        // not show up in glovesEvents.
        car.Setup(Game(), true, "Skin_Pebble", nullptr, startingPickUp);
        car.Events().PickedUpGloves.Add([this](Car&, const Bonuses::PickUpInfo&) { ++glovesEvents; });
        return car;
    }

    static UI::RadialProgressBar& GlovesBar(const Car& car)
    {
        // Dereferences both the bar object and its component, so call it only on a car from
        // CarWithBars.
        return *car.GlovesRadialBar()->GetComponent<UI::RadialProgressBar>();
    }

    // Counts the gloves as children of the ring container, and gives 0 when there is no aura or no
    // container. The name hides the inherited Gloves that makes a pickup, which is why the tests
    // in this class spell that one CarsTest::Gloves.
    static int Gloves(const Car& car)
    {
        const GlovesAura* aura = car.BoostersHandler().Aura();
        return aura && aura->AurasContainer() ? aura->AurasContainer()->GetTransform().ChildCount() : 0;
    }

    int glovesEvents = 0;
};

TEST_F(CarBoostersTest, TimedGlovesOnTimedGlovesAddTheSecondsToTheBarWithoutANewEvent)
{
    Car& car = CarWithBars();
    CarBoosters& boosters = car.BoostersHandler();
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 5));
    ASSERT_TRUE(boosters.HasGloves());
    EXPECT_TRUE(car.GlovesRadialBar()->ActiveSelf());
    EXPECT_FLOAT_EQ(GlovesBar(car).MaxValue(), 5.0f);
    EXPECT_EQ(glovesEvents, 1);

    Frames(50); // one second of the five
    EXPECT_NEAR(GlovesBar(car).CurrentValue(), 4.0f, 1e-3f);
    const GlovesAura* ring = boosters.Aura();
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 3));
    EXPECT_EQ(boosters.Aura(), ring) << "the same ring";
    // The two readings differ on purpose: GlovesCount sums the whole grants, 5 + 3 = 8, while the
    // bar restarts from the time still left, 4 + 3 = 7.
    EXPECT_FLOAT_EQ(boosters.GlovesCount(), 8.0f);
    EXPECT_NEAR(GlovesBar(car).MaxValue(), 7.0f, 1e-3f) << "what was left plus the new seconds";
    EXPECT_EQ(glovesEvents, 1) << "no new hint";

    // Brackets the end of the 8 seconds. With the first 50 frames this makes 399, or 7.98 s, and
    // the two frames after it reach 401, or 8.02 s.
    Frames(349); // 7.98 s in all
    EXPECT_TRUE(boosters.HasGloves());
    Frames(2);
    EXPECT_FALSE(boosters.HasGloves());
    EXPECT_FALSE(car.GlovesRadialBar()->ActiveSelf());
}

TEST_F(CarBoostersTest, UnlimitedGlovesReplaceTimedOnesButNotTheOtherWayRound)
{
    Car& car = CarWithBars();
    CarBoosters& boosters = car.BoostersHandler();
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 5));
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Unlimited, 1));
    EXPECT_EQ(boosters.GlovesType(), BoosterType::Unlimited);
    EXPECT_EQ(glovesEvents, 2) << "the new ring raises the event";
    EXPECT_FALSE(car.GlovesRadialBar()->ActiveSelf());
    // The children are counted after one frame, so gloves left over from the timed ring would
    // raise the number above the configured count.
    Frames(1);
    EXPECT_EQ(
        Gloves(car),
        dynamic_cast<const Configuration::GlovesConfig&>(*CarsTest::Gloves().PickUpConfig()).GlovesCount())
        << "the old ring is gone, the new one is full";

    // Remembered to show that the refused timed grant adds nothing: type, count and number of
    // events all have to stay as they are.
    const float count = boosters.GlovesCount();
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 5));
    EXPECT_EQ(boosters.GlovesType(), BoosterType::Unlimited);
    EXPECT_FLOAT_EQ(boosters.GlovesCount(), count);
    EXPECT_EQ(glovesEvents, 2);
    // Eight seconds, longer than the 5 of the timed gloves offered before, so a timer started by
    // that grant would have run out by now.
    Frames(400);
    EXPECT_TRUE(boosters.HasGloves()) << "unlimited gloves never run out";
}

TEST_F(CarBoostersTest, GlovesPutOnAndTakenOffArePublishedOnceEach)
{
    Car& car = CarWithBars();
    std::vector<std::string> published;
    // Both handlers write to one list, so the comparison at the end checks the order of the events
    // as well as their number.
    car.Events().BoosterGranted.Add(
        [&](Car&, PickUpType kind)
        { published.push_back("granted " + std::to_string(static_cast<int>(kind))); });
    car.Events().BoosterEnded.Add(
        [&](Car&, PickUpType kind)
        { published.push_back("ended " + std::to_string(static_cast<int>(kind))); });
    CarBoosters& boosters = car.BoostersHandler();
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 5));
    // Extends the running gloves, so no second "granted" may appear. The repeated ResetGloves
    // below must likewise stay silent, which leaves two entries for four calls.
    boosters.GetSomePickUp(CarsTest::Gloves(BoosterType::Limited, 3)); // more time on the same gloves
    boosters.ResetGloves();
    boosters.ResetGloves(); // nothing left to take off
    const std::vector<std::string> expected{"granted 1", "ended 1"};
    EXPECT_EQ(published, expected);
}

TEST_F(CarBoostersTest, ACarStartingWithTimedGlovesShowsNoBar)
{
    const Bonuses::PickUpInfo start = CarsTest::Gloves(BoosterType::Limited, 5);
    // The gloves arrive through Setup here and not through GetSomePickUp; that path puts them on
    // but leaves the bar hidden, even though they are timed.
    Car& car = CarWithBars(&start);
    EXPECT_TRUE(car.BoostersHandler().HasGloves());
    EXPECT_FALSE(car.GlovesRadialBar()->ActiveSelf());
    EXPECT_FALSE(car.RocketRadialBar()->ActiveSelf());
}

TEST_F(CarBoostersTest, AnUnknownPickUpKindIsRefused)
{
    Car& car = CarWithBars();
    Bonuses::PickUpInfo odd = CarsTest::Gloves();
    // Everything else in the info stays a valid gloves pickup, so the kind alone can cause the
    // refusal.
    odd.pickUpType = static_cast<PickUpType>(7);
    try
    {
        car.BoostersHandler().GetSomePickUp(odd);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "no error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "The pick up type 7 is not supported");
    }
    // The refusal must come before any change to the car, so no gloves may be left on it.
    EXPECT_FALSE(car.BoostersHandler().HasGloves());
}

// One ring size with the angle expected for each glove; the number of angles must equal count.
struct RingCase
{
    int count;
    std::vector<float> angles; ///< degrees about the vertical axis, in creation order
};

TEST_F(CarBoostersTest, TheGlovesStandAtWholeDegreeStepsAroundTheRingCentre)
{
    // The step is 360 / count cut to whole degrees, and the first glove stands one step before
    // zero. For 7 gloves 360 / 7 = 51.4 becomes 51, giving -51, 0, 51 and so on to 255, with the
    // lost fraction left as a wider gap of 54 degrees before the first glove. A count of 0 must
    // give an empty ring, not a division by zero.
    const RingCase cases[] = {{3, {-120, 0, 120}}, {7, {-51, 0, 51, 102, 153, 204, 255}}, {0, {}}};
    for (const RingCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        Load({{"GlovesConfig", {{"glovesCount", c.count}, {"glovesAuraRadius", 2.0}}}});
        // Fetched after Load, so that it carries this case's count and radius.
        const auto& config =
            dynamic_cast<const Configuration::GlovesConfig&>(*CarsTest::Gloves().PickUpConfig());
        Car& car = MakeCar("FloatingCar", {0, 5, 0});
        car.BoostersHandler().AddGlovesBooster(config, CarsTest::Gloves());
        Engine::Transform& container = car.BoostersHandler().Aura()->AurasContainer()->GetTransform();
        EXPECT_EQ(container.Parent(), &car.GetTransform());
        EXPECT_NEAR(glm::length(container.LocalPosition() - config.AuraCenterPosition()), 0.0f, 1e-5f);
        // Has to be fatal, since the loop below uses the child index to look up c.angles.
        ASSERT_EQ(container.ChildCount(), static_cast<int>(c.angles.size()));
        for (int i = 0; i < container.ChildCount(); ++i)
        {
            const Engine::Transform& glove = container.GetChild(i);
            const float a = glm::radians(c.angles[static_cast<std::size_t>(i)]);
            // A positive turn about y is clockwise seen from above: +x turns towards -z.
            const Engine::Vec3 expected(2.0f * std::cos(a), 0.0f, -2.0f * std::sin(a));
            EXPECT_NEAR(glm::length(glove.LocalPosition() - expected), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(Engine::Math::Angle(
                            glove.LocalRotation(),
                            Engine::Math::AngleAxis(c.angles[static_cast<std::size_t>(i)], Engine::Math::UP)),
                        0.0f, 1e-2f);
        }
        car.BoostersHandler().ResetGloves();
        Frames(1);
        // Found by name on the car, because the check is that the container outlives the gloves
        // and is merely inactive.
        const Engine::Transform* ring = car.GetTransform().Find("AurasContainer");
        ASSERT_NE(ring, nullptr) << "kept on the car for its next gloves";
        EXPECT_FALSE(ring->GetSceneObject().ActiveInHierarchy()) << "the ring goes with the gloves";
    }
}

TEST_F(CarBoostersTest, TheNextGlovesShowTheRingTakenOffAgainTurnedBackToItsStart)
{
    Load({{"GlovesConfig", {{"glovesCount", 3}}}});
    const auto& config = dynamic_cast<const Configuration::GlovesConfig&>(*CarsTest::Gloves().PickUpConfig());
    Car& car = MakeCar("FloatingCar", {0, 5, 0});
    CarBoosters& boosters = car.BoostersHandler();
    boosters.AddGlovesBooster(config, CarsTest::Gloves());
    const Engine::SceneObject* first = boosters.Aura()->AurasContainer();
    // Lets the ring turn away from its start; without the check that follows, the later test for a
    // zero rotation could pass on a ring that never moved.
    Frames(10);
    ASSERT_GT(Engine::Math::Angle(first->GetTransform().LocalRotation(), Engine::Math::Identity()), 1.0f)
        << "the ring spins while the gloves last";
    boosters.ResetGloves();
    Frames(1);
    boosters.AddGlovesBooster(config, CarsTest::Gloves());
    const Engine::SceneObject* second = boosters.Aura()->AurasContainer();
    EXPECT_EQ(second, first) << "the same ring, shown again";
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_NEAR(Engine::Math::Angle(second->GetTransform().LocalRotation(), Engine::Math::Identity()), 0.0f,
                1e-3f);
    EXPECT_NEAR(glm::length(second->GetTransform().LocalPosition() - config.AuraCenterPosition()), 0.0f,
                1e-5f);
    // Still three: showing the ring again must not add a second set of gloves to it.
    EXPECT_EQ(second->GetTransform().ChildCount(), 3);
    // Counted by name among the car's children, so an extra ring left beside the reused one is
    // noticed as well.
    int rings = 0;
    for (int i = 0; i < car.GetTransform().ChildCount(); ++i)
    {
        rings += car.GetTransform().GetChild(i).GetSceneObject().Name() == "AurasContainer" ? 1 : 0;
    }
    EXPECT_EQ(rings, 1) << "no second ring is built";
}

TEST_F(CarBoostersTest, ThePickUpTheTriggerEntersIsCollectedOnceAndApplied)
{
    // Starts three units short of the coin, so the trigger is entered by the later move and not at
    // creation.
    Car& car = MakeCar("FloatingCar", {0, 5, -3});
    Engine::SceneObject& coin = AddBox("Coin", Game().LayersConfig().PickUpsLayer(), {0, 5, 0}, {1, 1, 1});
    coin.GetComponent<Engine::Collider>()->SetIsTrigger(true);
    GamePlay::PickUpFields settings;
    // The coin carries its amount, 10, in the info itself and has no config object.
    settings.info = Bonuses::PickUpInfo{"PickUp_Coins", PickUpType::Coins, BoosterType::Limited, 10, nullptr};
    auto& pickUp = coin.AddComponent<GamePlay::PickUp>(settings, Engine::Ref<Engine::SceneObject>(coin),
                                                       Engine::Ref<Engine::SceneObject>());
    int collected = 0;
    pickUp.PickedUp.Add([&](GamePlay::PickUp&) { ++collected; });
    // Turns false once the object is destroyed. After the pickup, the plain reference coin must
    // not be used any more.
    const Engine::Ref<Engine::SceneObject> coinRef(coin);
    car.StartMotion();
    Frames(1);
    car.GetTransform().SetPosition(Engine::Vec3(0, 5, 0));
    // The second frame gives the trigger a chance to fire again, which must not raise the count
    // above one.
    Frames(2);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(car.BoostersHandler().CoinsCollected(), 10);
    EXPECT_FALSE(coinRef) << "the pickup is gone";
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
