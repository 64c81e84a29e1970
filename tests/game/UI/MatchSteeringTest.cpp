// The player's steering in a real match through the shipped match screen, its joystick pressed by pointer
// events: one physics step runs in the same order whether the interface or the cars were created first, and
// the turn rate decays in every step that nobody steers.

#include "UiTestScene.h"

#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Flow/MatchFixture.h"
#include "game/Core/Joystick.h"
#include "game/UI/GameScreen.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Tarvik::UI::Testing
{
namespace
{

/// Which part of the scene is created first.
enum class FirstBuilt
{
    Interface,
    Match,
};

/// A real match (field, player car, five bots, the match controller ticking as the flow ticks it) and the
/// shipped interface showing the match screen, in one scene; the match has started.
class SteeredMatch
{
public:
    static constexpr float FRAME = 0.02f; ///< seconds: one physics step per frame

    explicit SteeredMatch(FirstBuilt first) : scripted(input)
    {
        Engine::InitLog();
        config = Core::Testing::LoadMatchConfig({});
        matchTemplates = Core::Testing::LoadMatchTemplates();
        matchTemplates->Install(scene.GetTemplates());
        interfaceTemplates.LoadFolder(ShippedUiTemplates());
        interfaceTemplates.CheckReferences();
        interfaceTemplates.Install(scene.GetTemplates());
        display.SetForTests({1080, 1920}, 160, {0, 0, 1080, 1920});
        scene.SetService(&input);
        scene.SetService(&display);
        scene.SetService(audio.get());
        scene.SetService<Engine::Haptics>(&haptics);
        meta.player.Skin = config->CarsConfig().DefaultPlayerSkin();
        meta.player.Trail = config->CarsConfig().DefaultTrail().Trail();

        if (first == FirstBuilt::Interface)
        {
            scene.Instantiate("UIRoot");
            BuildMatch();
        }
        else
        {
            BuildMatch();
            scene.Instantiate("UIRoot");
        }
        Common::ScreenController::Instance()->ShowScreen<GameScreen>().Setup(meta, *config, *game);
        game->Start();
        Frame();
    }
    SteeredMatch(const SteeredMatch&) = delete;
    SteeredMatch& operator=(const SteeredMatch&) = delete;

    /// One frame, with pointer changes applied at its start.
    void Frame(const std::function<void(Engine::ScriptedInput&)>& events = {})
    {
        input.BeginFrame();
        if (events)
        {
            events(scripted);
        }
        scene.Frame(FRAME);
    }

    Core::Cars::Car& PlayerCar() const { return *game->CarsManager().PlayerCar(); }
    /// Every car's pose and the player's turn rate, in roster order (player first).
    std::vector<float> Poses() const
    {
        std::vector<float> values{PlayerCar().Movement().YawSpeed()};
        std::vector<Core::Cars::Car*> cars{&PlayerCar()};
        for (std::int32_t i = 0; i < game->CarsManager().BotsCount(); ++i)
        {
            cars.push_back(&game->CarsManager().GetBot(i));
        }
        for (const Core::Cars::Car* car : cars)
        {
            const Engine::Vec3 p = car->GetTransform().Position();
            const Engine::Quat q = car->GetTransform().Rotation();
            values.insert(values.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return values;
    }

    const Configuration::GameConfig& Config() const { return *config; }

private:
    void BuildMatch()
    {
        scene.Instantiate("Ground");
        auto& cameraObject = scene.CreateObject("MatchCamera");
        cameraObject.GetTransform().SetPosition(Engine::Vec3(0, 6, -8));
        auto& camera = cameraObject.AddComponent<Core::FollowCamera>();
        game = std::make_unique<Core::Game>(scene, meta, *config, camera);
        scene.CreateObject("Match").AddComponent<Core::Testing::MatchTicker>(game);
        game->Setup(config->GameFieldConfig().Levels().front());
        camera.Setup(config->CameraConfig());
        game->StartGame(meta.player.MatchesCount, meta.player.CurrentLevel);
    }

    // The records, templates and services outlive the scene, whose objects refer to them.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::Open(folder / "settings.db");
    Tarvik::Testing::TestServices services{*store, 11};
    std::shared_ptr<const Configuration::GameConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> matchTemplates;
    Engine::TemplateLibrary interfaceTemplates;
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenNull();
    Engine::Input input;
    Engine::ScriptedInput scripted;
    Engine::Display display;
    Engine::Haptics haptics;
    Core::Testing::TestMeta meta{Core::Testing::MATCH_SPAWN_FIELD_PERCENT};
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
    std::unique_ptr<Core::Game> game;
};

/// A finger drags right, then far left, taps, and rests: the same script for every scene.
void Drive(SteeredMatch& match)
{
    match.Frame([](Engine::ScriptedInput& in) { in.PointerDown({500, 1200}); });
    for (int i = 0; i < 15; ++i)
    {
        match.Frame([](Engine::ScriptedInput& in) { in.PointerMove({620, 1200}); });
    }
    for (int i = 0; i < 15; ++i)
    {
        match.Frame([](Engine::ScriptedInput& in) { in.PointerMove({300, 1200}); });
    }
    match.Frame([](Engine::ScriptedInput& in) { in.PointerUp({300, 1200}); });
    match.Frame([](Engine::ScriptedInput& in) { in.PointerDown({500, 1200}); });
    match.Frame([](Engine::ScriptedInput& in) { in.PointerUp({500, 1200}); });
    for (int i = 0; i < 20; ++i)
    {
        match.Frame();
    }
}

TEST(MatchSteeringTest, CreatingTheInterfaceAfterTheCarsChangesNothing)
{
    std::vector<float> interfaceFirst;
    {
        SteeredMatch match(FirstBuilt::Interface);
        Drive(match);
        ASSERT_GT(std::abs(match.PlayerCar().GetTransform().Rotation().y), 0.01f)
            << "the finger turned the car";
        interfaceFirst = match.Poses();
    }
    SteeredMatch match(FirstBuilt::Match);
    Drive(match);
    EXPECT_EQ(match.Poses(), interfaceFirst);
}

TEST(MatchSteeringTest, TheTurnRateDecaysInEveryStepNobodySteers)
{
    SteeredMatch match(FirstBuilt::Interface);
    match.Frame([](Engine::ScriptedInput& in) { in.PointerDown({500, 1200}); });
    for (int i = 0; i < 10; ++i)
    {
        match.Frame([](Engine::ScriptedInput& in) { in.PointerMove({900, 1200}); });
    }
    // The joystick reads the release in this frame's update, after the frame's physics step has steered.
    match.Frame([](Engine::ScriptedInput& in) { in.PointerUp({900, 1200}); });
    const Core::Cars::CarMovement& movement = match.PlayerCar().Movement();
    float rate = movement.YawSpeed();
    ASSERT_GT(rate, 0.5f * match.Config().CarsConfig().Yaw());
    const float keep = 1.0f - match.Config().CarsConfig().YawDeceleration();
    for (int step = 1; step <= 5; ++step)
    {
        SCOPED_TRACE(step);
        match.Frame();
        rate *= keep;
        EXPECT_NEAR(movement.YawSpeed(), rate, 1e-5f);
    }
}

} // namespace
} // namespace Tarvik::UI::Testing
