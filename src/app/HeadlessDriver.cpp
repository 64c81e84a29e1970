#include "app/HeadlessDriver.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Game.h"
#include "game/Core/Joystick.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/GameScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/TutorialScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace App
{

using Tarvik::Core::HexagonState;

namespace
{
constexpr float FRAME = 1.0f / 60.0f;
/// Frames a screen is left alone before the driver presses something on it, like a person reading.
constexpr int READING_FRAMES = 20;
/// Longest wait on the final screen for the bots to finish, seconds.
constexpr double FINAL_SCREEN_PATIENCE = 120.0;

Engine::SceneObject* FindActive(Engine::Transform& root, const std::string& name)
{
    for (Engine::Transform* child : root.Children())
    {
        Engine::SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy())
        {
            continue;
        }
        if (object.Name() == name)
        {
            return &object;
        }
        if (Engine::SceneObject* found = FindActive(*child, name))
        {
            return found;
        }
    }
    return nullptr;
}

bool Sinking(HexagonState state)
{
    return state == HexagonState::Coloring || state == HexagonState::Drop || state == HexagonState::Hidden ||
           state == HexagonState::Lift;
}
} // namespace

HeadlessDriver::HeadlessDriver(Engine::Scene& s, Engine::ScriptedInput& in, Tarvik::Core::Meta& m,
                               std::unique_ptr<Autopilot> pilot, std::uint64_t runSeed)
    : scene(s), input(in), meta(m), autopilot(std::move(pilot)), seed(runSeed)
{
}

HeadlessDriver::~HeadlessDriver()
{
    if (fallSubscription != 0 && meta.IsStarted())
    {
        meta.Game().CarsManager().CarFallOut.Remove(fallSubscription);
    }
}

bool HeadlessDriver::Press(const std::string& buttonName)
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    Engine::UI::Canvas* canvas = controller ? controller->Canvas() : nullptr;
    if (!screen || !canvas)
    {
        return false;
    }
    Engine::SceneObject* object = FindActive(screen->GetTransform(), buttonName);
    auto* button = object ? object->GetComponent<Engine::UI::Button>() : nullptr;
    auto* rect = object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!button || !rect || !button->IsInteractable())
    {
        return false;
    }
    const Engine::Vec2 point = canvas->CanvasToScreen(rect->WorldRect().Center());
    input.PointerDown(point);
    pressed = point;
    return true;
}

void HeadlessDriver::ReleaseFinger()
{
    if (touch == Touch::Steering || touch == Touch::TapUp)
    {
        input.PointerUp(anchor);
    }
    touch = Touch::None;
}

void HeadlessDriver::Drive()
{
    Tarvik::Core::Cars::Car* car = meta.Game().CarsManager().PlayerCar();
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* joystick =
        controller && controller->CurrentScreen()
            ? controller->CurrentScreen()->GetSceneObject().GetComponentInChildren<Tarvik::Core::Joystick>()
            : nullptr;
    Engine::UI::Canvas* canvas = controller ? controller->Canvas() : nullptr;
    if (!car || !joystick || !canvas)
    {
        ReleaseFinger();
        return;
    }
    anchor = canvas->CanvasToScreen(canvas->Size() * Engine::Vec2(0.5f, 0.3f));
    const AutopilotIntent intent = autopilot->Decide(car->GetTransform(), FRAME);
    const float maxX = std::max(1.0f, joystick->MaxX());
    switch (touch)
    {
    case Touch::None:
        input.PointerDown(anchor);
        touch = Touch::Steering;
        break;
    case Touch::Steering:
        if (intent.jump)
        {
            input.PointerUp(anchor); // a long touch ends: no tap
            touch = Touch::TapDown;
        }
        else
        {
            input.PointerMove(anchor + Engine::Vec2(intent.steer * maxX, 0));
        }
        break;
    case Touch::TapDown:
        input.PointerDown(anchor);
        touch = Touch::TapUp;
        break;
    case Touch::TapUp:
        input.PointerUp(anchor); // one frame long: the joystick taps, the car jumps
        touch = Touch::None;
        break;
    }
}

void HeadlessDriver::BeforeFrame()
{
    if (pressed)
    {
        input.PointerUp(*pressed);
        pressed.reset();
        idleFrames = 0;
        return;
    }
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    if (!screen || !meta.IsStarted())
    {
        return;
    }
    ++idleFrames;
    if (dynamic_cast<Tarvik::UI::GameScreen*>(screen))
    {
        if (meta.Game().IsPlaying())
        {
            Drive();
        }
        else
        {
            ReleaseFinger();
        }
        return;
    }
    ReleaseFinger();
    if (idleFrames < READING_FRAMES)
    {
        return;
    }
    if (dynamic_cast<Tarvik::UI::MenuScreen*>(screen))
    {
        Press("PlayButton");
    }
    else if (dynamic_cast<Tarvik::UI::TutorialScreen*>(screen))
    {
        if (!Press("NextStepButton"))
        {
            Press("CloseAreaButton");
        }
    }
    else if (dynamic_cast<Tarvik::UI::FinalScreen*>(screen) && reported)
    {
        if (Press("ContinueButton") || Press("SkipButton"))
        {
            reported = false;
        }
    }
}

void HeadlessDriver::BeginMatchStats()
{
    Tarvik::Core::Game& game = meta.Game();
    stats = MatchStats{};
    stats.index = finished + 1;
    stats.seed = seed;
    stats.level = meta.Player().CurrentLevel;
    stats.bots = game.CarsManager().BotsCount();
    matchStart = scene.GetTime().TimeSinceStart();
    watched.clear();
    finalScreenSince = -1;
    if (fallSubscription == 0)
    {
        fallSubscription =
            game.CarsManager().CarFallOut.Add([this](Tarvik::Core::Cars::Car& car) { OnCarFell(car); });
    }
    if (!boosterCounter)
    {
        boosterCounter = std::make_unique<BoosterCounter>(game);
    }
    boosterCounter->CountInto(&stats);
}

void HeadlessDriver::OnCarFell(Tarvik::Core::Cars::Car& car)
{
    if (!inMatch)
    {
        return;
    }
    ++stats.falls;
    const Engine::Vec3 at = car.GetTransform().Position();
    spdlog::debug("[Headless] {} fell at {:.1f} s near ({:.1f}, {:.1f})",
                  car.IsPlayerCar() ? "player" : "a bot", scene.GetTime().TimeSinceStart() - matchStart, at.x,
                  at.z);
    const auto it = watched.find(&car);
    if (it != watched.end())
    {
        const Tarvik::Core::Hexagon* tile = it->second.lastTile.Get();
        if (!tile || Sinking(tile->State()) || !tile->GetSceneObject().ActiveInHierarchy())
        {
            ++stats.fallsFromSunkTiles;
        }
    }
}

void HeadlessDriver::SampleMatch()
{
    Tarvik::Core::Game& game = meta.Game();
    const double now = scene.GetTime().TimeSinceStart();
    // The field and the cars are looked at ten times a second: a tile sinks for longer than that, and it
    // is enough to know the tile under each car.
    if (++carSampleFrame % 6 != 0)
    {
        return;
    }
    // Tiles that started sinking (the tiles are made once per scene, so they are looked up once).
    if (tiles.empty())
    {
        if (Engine::SceneObject* hexagons = scene.Find("Hexagons"))
        {
            for (Engine::Transform* child : hexagons->GetTransform().Children())
            {
                if (auto* tile = child->GetSceneObject().GetComponent<Tarvik::Core::Hexagon>())
                {
                    tiles.push_back({tile, static_cast<int>(tile->State())});
                }
            }
        }
    }
    for (auto& [tileRef, last] : tiles)
    {
        if (const auto* tile = tileRef.Get())
        {
            const int state = static_cast<int>(tile->State());
            if (state != last && tile->State() == HexagonState::Drop)
            {
                ++stats.tilesDropped;
            }
            last = state;
        }
    }
    // Jumps: every jump leaves a jump effect in the scene for a while.
    int jumpEffects = 0;
    for (Engine::SceneObject* root : scene.RootObjects())
    {
        if (root->Name() == "JumpEffect" && seenJumpEffects.insert(root->Id()).second)
        {
            ++jumpEffects;
        }
    }
    stats.jumps += jumpEffects;
    // Cars: the tile under each, and whether it still moves.
    auto* physics = Engine::PhysicsScene::Of(scene);
    std::vector<Tarvik::Core::Cars::Car*> cars;
    if (auto* player = game.CarsManager().PlayerCar())
    {
        cars.push_back(player);
    }
    for (int i = 0; i < game.CarsManager().BotsCount(); ++i)
    {
        cars.push_back(&game.CarsManager().GetBot(i));
    }
    for (Tarvik::Core::Cars::Car* car : cars)
    {
        CarWatch& watch = watched[car];
        const Engine::Vec3 position = car->GetTransform().Position();
        if (physics)
        {
            const auto hit =
                physics->Raycast(position + Engine::Vec3(0, 0.2f, 0), Engine::Vec3(0, -1, 0), 1.5f,
                                 Engine::ALL_LAYERS, car->GetSceneObject().GetComponent<Engine::RigidBody>());
            if (hit && hit->collider)
            {
                if (auto* tile = hit->collider->GetSceneObject().GetComponent<Tarvik::Core::Hexagon>())
                {
                    watch.lastTile = tile;
                }
            }
        }
        if (watch.checkpointTime == 0)
        {
            watch.checkpoint = position;
            watch.checkpointTime = now;
        }
        else if (now - watch.checkpointTime >= 10.0)
        {
            if (car->RaceStarted() && glm::length(position - watch.checkpoint) < 0.5f)
            {
                ++stats.stuckCars;
            }
            watch.checkpoint = position;
            watch.checkpointTime = now;
        }
    }
}

void HeadlessDriver::AfterFrame()
{
    if (!meta.IsStarted())
    {
        return;
    }
    Tarvik::Core::Game& game = meta.Game();
    if (game.IsPlaying() && !inMatch)
    {
        inMatch = true;
        BeginMatchStats();
    }
    if (!inMatch)
    {
        return;
    }
    SampleMatch();
    if (scene.GetTime().FrameCount() % 600 == 0)
    {
        const auto* player = game.CarsManager().PlayerCar();
        const Engine::Vec3 p = player ? player->GetTransform().Position() : Engine::Vec3(0);
        spdlog::debug("[Headless] t {:.0f} s: playing {}, bots {}, player at ({:.1f}, {:.1f}, {:.1f}), tiles "
                      "dropped {}",
                      scene.GetTime().TimeSinceStart() - matchStart, game.IsPlaying(),
                      game.CarsManager().BotsCount(), p.x, p.y, p.z, stats.tilesDropped);
    }
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    const bool finalShown = controller && dynamic_cast<Tarvik::UI::FinalScreen*>(controller->CurrentScreen());
    if (!finalShown)
    {
        return;
    }
    const double now = scene.GetTime().TimeSinceStart();
    if (finalScreenSince < 0)
    {
        finalScreenSince = now;
    }
    const auto& rows = game.OutOfPlayCars();
    const bool complete = static_cast<int>(rows.size()) >= stats.bots + 1;
    if (!complete && now - finalScreenSince < FINAL_SCREEN_PATIENCE)
    {
        return;
    }
    stats.results.assign(rows.rbegin(), rows.rend());
    std::sort(stats.results.begin(), stats.results.end(),
              [](const auto& a, const auto& b) { return a.Place < b.Place; });
    for (const auto& row : rows)
    {
        if (row.Name == "Player")
        {
            stats.playerPlace = row.Place;
        }
    }
    if (meta.LastMatchResult())
    {
        stats.playerPrize = meta.LastMatchResult()->Prize();
    }
    stats.simulatedSeconds = now - matchStart;
    inMatch = false;
    reported = true;
    if (boosterCounter)
    {
        boosterCounter->CountInto(nullptr);
    }
    ++finished;
    idleFrames = 0;
    if (MatchFinished)
    {
        MatchFinished(stats);
    }
}

} // namespace App
