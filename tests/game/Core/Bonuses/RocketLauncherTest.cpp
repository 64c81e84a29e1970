// The launcher: its drum of slots, the shot pause and reloads, the targeting cone, the launch error, the
// launch sound, disposal and the timed booster that runs out.

#include "RocketsFixture.h"

#include "game/Configuration/NotSupportedError.h"

#include <fmt/format.h>

#include <limits>

namespace Tarvik::Core::Bonuses::Testing
{
namespace
{

// Lets a launcher fire without an enemy in its cone, so the timing tests need no targets. With
// these numbers a slot that fires at 0 s shows its spawn effect at 1.7 s and is loaded again at
// 2.0 s.
const ConfigPatch STRAIGHT_AHEAD = {{"RocketLauncherConfig",
                                     {{"shootWithoutFindTarget", true},
                                      {"rocketShotTimeout", 0.5},
                                      {"rocketReloadTime", 2.0},
                                      {"delayBeforeRocketSpawn", 0.3}}}};

// The root counts as a spawn position but gets no loader, so three transforms make a drum of two
// slots.
TEST_F(RocketsTest, SetupLoadsOneSlotPerTransformAfterTheRootInOrderAndTheFirstShotNeedsNoPause)
{
    LoadRockets();
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    RocketLauncher& launcher = Mount(car, true);

    ASSERT_EQ(launcher.SpawnPositions().size(), 3u);
    EXPECT_EQ(launcher.SpawnPositions()[0]->GetSceneObject().Name(), "SpawnPositions");
    ASSERT_EQ(launcher.RocketDrum().size(), 2u);
    const char* slots[] = {"SlotLeft", "SlotRight"};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const RocketLoader& loader = *launcher.RocketDrum()[i];
        EXPECT_EQ(loader.SpawnPosition()->GetSceneObject().Name(), slots[i]);
        EXPECT_TRUE(loader.IsLoad());
        Rocket* rocket = loader.CurrentRocket();
        ASSERT_NE(rocket, nullptr);
        // A loaded rocket hangs under its slot at offset zero, so it travels with the car until it
        // is launched.
        EXPECT_EQ(rocket->GetTransform().Parent(), loader.SpawnPosition());
        EXPECT_EQ(rocket->GetTransform().LocalPosition(), Engine::Vec3(0));
        EXPECT_EQ(rocket->RocketOwner(), &car);
        EXPECT_TRUE(rocket->IsOwnerPlayer());
        EXPECT_NEAR(glm::distance(loader.RocketPosition(), loader.SpawnPosition()->Position()), 0, 1e-6f);
    }
    // The value starts at the largest float, so whatever pause is configured already counts as
    // passed.
    EXPECT_EQ(launcher.ShotTimeout(), std::numeric_limits<float>::max());

    Car& enemy = MakeCar("FloatingCar", {0, 1, 10}, false);
    launcher.SetupTargets({Engine::Ref<Car>(enemy)});
    launcher.TryShot();
    EXPECT_EQ(launched, 1) << "the first shot needs no pause";
    // The last slot of the drum fires first, and its loader still returns the launched rocket
    // until the next one is loaded.
    EXPECT_EQ(launcher.RocketDrum().back()->CurrentRocket()->TargetCar(), &enemy);
}

// With no target required and TryShot called in each of 100 frames, the empty drum is the only
// thing that holds fire.
TEST_F(RocketsTest, ALauncherWithoutSlotsNeverFires)
{
    LoadRockets(STRAIGHT_AHEAD);
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    RocketLauncher& launcher = Mount(car, true, "EmptyLauncher");
    launcher.GetSceneObject().AddComponent<ShotDriver>(launcher);
    EXPECT_TRUE(launcher.RocketDrum().empty());
    Frames(100);
    EXPECT_EQ(launched, 0);
}

// With a pause of 0.5 s and a reload of 2 s the shots fall near 0, 0.5, 2.0 and 2.5 s. At 1.0 s
// the pause is over but both slots are still empty, so the launcher has to wait for the one that
// fired first.
TEST_F(RocketsTest, TwoSlotsFireEveryShotPauseUntilBothReloadThenWaitForTheHeadSlot)
{
    LoadRockets(STRAIGHT_AHEAD);
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    std::vector<double> times;
    Firing(car, false, times);
    // 260 frames of 0.02 s make 5.2 s, well past the fourth shot.
    Frames(260);
    ASSERT_GE(times.size(), 4u);
    // The pause is counted in whole frames, so a shot may come one or two frames after it has passed.
    const double slack = 2.5 * DT;
    EXPECT_NEAR(times[1] - times[0], 0.5, slack) << "the second slot fires after the shot pause";
    EXPECT_NEAR(times[2] - times[0], 2.0, slack) << "then the first slot, once reloaded";
    EXPECT_NEAR(times[3] - times[1], 2.0, slack) << "then the second, once reloaded";
}

TEST_F(RocketsTest, TheSpawnEffectStartsBeforeTheReloadEndsAndReplacesTheSlotsPreviousOne)
{
    LoadRockets(STRAIGHT_AHEAD);
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    std::vector<double> times;
    RocketLauncher& launcher = Firing(car, false, times);
    Frames(1);
    ASSERT_EQ(times.size(), 1u);
    // The slot at the back has just fired, so this is the one that reloads.
    const RocketLoader& slot = *launcher.RocketDrum().back();
    EXPECT_FALSE(slot.IsLoad());

    // The time limit ends the loop if no effect ever appears, and the assertion after it then
    // reports the failure instead of hanging.
    while (!slot.LastRocketSpawnVfx() && Now() < 3)
    {
        Frames(1);
    }
    Engine::SceneObject* first = slot.LastRocketSpawnVfx();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(Now() - times[0], 2.0 - 0.3, 1.5 * DT) << "delayBeforeRocketSpawn before the reload ends";
    EXPECT_FALSE(slot.IsLoad());
    EXPECT_EQ(first->GetTransform().Parent(), slot.SpawnPosition());
    EXPECT_TRUE(first->GetComponent<Engine::ParticleEffect>()->IsPlaying());

    // The reference turns false once the object is destroyed, whereas the raw pointer is only
    // compared by address from here on and must not be dereferenced.
    Engine::Ref<Engine::SceneObject> previous(first);
    // The reloaded slot fires again near 2 s, so its next effect is due near 3.7 s, well inside
    // the limit.
    while (slot.LastRocketSpawnVfx() == first && Now() < 6)
    {
        Frames(1);
    }
    ASSERT_NE(slot.LastRocketSpawnVfx(), nullptr);
    EXPECT_FALSE(previous) << "the new effect replaces the old one";
}

struct ConeCase
{
    const char* name;
    std::vector<Engine::Vec3> enemies; ///< relative to the launcher, which faces +z
    int destroyed;                     ///< index of an enemy destroyed before the search, or -1
    int expected;                      ///< index of the target, or -1 for none
};

// The target is chosen by angle from the launcher's forward axis alone. The enemy at (2, 0, 2) is
// nearer but 45 degrees off, so the one at (1, 0, 8), about 7 degrees off, wins. An enemy at
// exactly 90 degrees is outside, while (6, 0, 0.1), at about 89 degrees, is inside.
TEST_F(RocketsTest, TheConeIsStrictAndPicksTheSmallestAngleAmongLiveEnemies)
{
    // 90 degrees, so that an enemy exactly on the cone's edge lies exactly at the angle.
    LoadRockets({{"RocketLauncherConfig", {{"rocketAutoTargetWatchingAngle", 90.0}}}});
    const ConeCase cases[] = {
        {"exactly at the angle", {{6, 0, 0}}, -1, -1},
        {"just inside", {{6, 0, 0.1f}}, -1, 0},
        {"behind", {{0, 0, -6}}, -1, -1},
        {"the smaller angle wins, not the nearer car", {{2, 0, 2}, {1, 0, 8}}, -1, 1},
        {"a destroyed enemy is skipped", {{2, 0, 2}, {1, 0, 8}}, 1, 0},
        {"only destroyed enemies", {{0, 0, 6}}, 0, -1},
    };
    float x = 0;
    for (const ConeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cars of earlier cases stay in the scene, so each case gets its own spot 100 units
        // further on.
        x += 100;
        const Engine::Vec3 origin(x, 1, 0);
        Car& car = MakeCar("FloatingCar", origin);
        RocketLauncher& launcher = Mount(car, true);
        std::vector<Engine::Ref<Car>> enemies;
        for (const Engine::Vec3& offset : c.enemies)
        {
            enemies.emplace_back(MakeCar("FloatingCar", origin + offset, false));
        }
        if (c.destroyed >= 0)
        {
            // The destroyed enemy stays in the list handed to the launcher, so the search itself
            // has to pass over it.
            scene.Destroy(enemies[static_cast<std::size_t>(c.destroyed)]->GetSceneObject());
        }
        launcher.SetupTargets(enemies);
        Frames(1);
        EXPECT_EQ(launcher.TryFindTarget(),
                  c.expected < 0 ? nullptr : enemies[static_cast<std::size_t>(c.expected)].Get());
    }
}

// The loader is used directly here, without a launcher that would detach the rocket before calling
// Launch.
TEST_F(RocketsTest, LaunchingARocketThatWasNotDetachedIsNotSupported)
{
    LoadRockets();
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    Engine::Transform& slot = scene.CreateObject("Slot", &car.GetTransform()).GetTransform();
    RocketLoader loader(RocketConfig(), Cars(), true, car, slot);
    Frames(3);
    // The message contains the scene time, and no frame runs between here and the launch, so both
    // read the same moment. The cast matters because a double could print more digits than a
    // float.
    const std::string expected = fmt::format(
        "<color=red>the Rocket must be Detach before Launch</color> time:{}", static_cast<float>(Now()));
    try
    {
        loader.Launch(nullptr);
        FAIL() << "no error";
    }
    catch (const NotSupportedError& error)
    {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    // The error comes before any change of state, so the rocket remains loaded and unlaunched.
    EXPECT_FALSE(loader.CurrentRocket()->IsLaunched());
}

TEST_F(RocketsTest, OnlyThePlayersLaunchesPlayTheLaunchSound)
{
    LoadRockets(STRAIGHT_AHEAD);
    std::vector<double> playerTimes, botTimes;
    Firing(MakeCar("FloatingCar", {0, 1, 0}), true, playerTimes);
    Frames(1);
    EXPECT_EQ(Plays(sound->RocketLaunch()), 1);
    Firing(MakeCar("FloatingCar", {50, 1, 0}, false), false, botTimes);
    Frames(1);
    // Shows that the bot really fired, so the unchanged sound count below means a silent launch
    // and not a missing one.
    EXPECT_EQ(botTimes.size(), 1u);
    EXPECT_EQ(Plays(sound->RocketLaunch()), 1);
}

TEST_F(RocketsTest, DisposeDestroysTheLauncherAndItsLoadedRocketsWhileLaunchedOnesFlyOn)
{
    LoadRockets(STRAIGHT_AHEAD);
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    std::vector<double> times;
    RocketLauncher& launcher = Firing(car, false, times);
    Frames(1);
    // The references are taken before Dispose because it empties the drum. The back slot has fired
    // and the front one is still loaded.
    Engine::Ref<Rocket> flying(launcher.RocketDrum().back()->CurrentRocket());
    Engine::Ref<Rocket> loaded(launcher.RocketDrum().front()->CurrentRocket());
    Engine::Ref<RocketLauncher> gone(launcher);

    launcher.Dispose();
    EXPECT_TRUE(launcher.RocketDrum().empty());
    // Destruction takes effect by the end of a frame, so one has to pass before the references are
    // tested.
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->TargetCar(), nullptr) << "fired without a target";
    const Engine::Vec3 before = flying->GetTransform().Position();
    Frames(5);
    const Engine::Vec3 after = flying->GetTransform().Position();
    // Five frames of 0.02 s are 0.1 s, so the rocket covers a tenth of its speed in units.
    EXPECT_NEAR(after.z - before.z, 5 * DT * RocketConfig().RocketSpeed(), 1e-3f) << "straight ahead";
    EXPECT_NEAR(after.x, before.x, 1e-4f);
}

// No ShotDriver is added here: the car's own boosters call TryShot once motion has started. Using
// up the single shot removes the launcher in the same frame.
TEST_F(RocketsTest, ATimedBoosterWithOneShotIsRemovedRightAfterItsLaunch)
{
    LoadRockets(STRAIGHT_AHEAD);
    Car& car = MakeCar("FloatingCar", {0, 1, 0});
    Cars::CarBoosters& boosters = car.BoostersHandler();
    RocketLauncher& launcher = Mount(car, true);
    Engine::Ref<RocketLauncher> mounted(launcher);
    boosters.AddRocketBooster(launcher, Rockets(BoosterType::Limited, 1));
    boosters.SetupRocketLauncher();
    car.StartMotion();

    Frames(1);
    EXPECT_EQ(launched, 1);
    EXPECT_FALSE(boosters.HasRocket());
    EXPECT_FALSE(mounted) << "the launcher went at the end of the launch frame";
    EXPECT_EQ(InContainer("Rocket"), 1) << "the launched rocket flies on";
    // These 1.2 s exceed the 0.5 s pause, so a launcher left behind would have fired its second,
    // still loaded slot.
    Frames(60);
    EXPECT_EQ(launched, 1);
}

} // namespace
} // namespace Tarvik::Core::Bonuses::Testing
