#include "app/MatchStatsCollector.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace App
{

using Tarvik::Core::HexagonState;

namespace
{
/// Longest wait on the final screen for the bots to finish, seconds.
constexpr double FINAL_SCREEN_PATIENCE = 120.0;

bool Sinking(HexagonState state)
{
    return state == HexagonState::Coloring || state == HexagonState::Drop || state == HexagonState::Hidden ||
           state == HexagonState::Lift;
}
/// No tile, or one that is sinking, away or on its way back.
bool TileSunk(const Tarvik::Core::Hexagon* tile)
{
    return !tile || Sinking(tile->State()) || !tile->GetSceneObject().ActiveInHierarchy();
}
} // namespace

MatchStatsCollector::MatchStatsCollector(Engine::Scene& s, Tarvik::Core::Meta& m, std::uint64_t runSeed)
    : scene(s), meta(m), seed(runSeed)
{
}

MatchStatsCollector::~MatchStatsCollector() = default;

void MatchStatsCollector::Begin()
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
    if (!counter)
    {
        // The match controller and its record live as long as the scene, as this collector does.
        counter = std::make_unique<MatchEventsCounter>(game.Events());
        fallSubscription = {game.Events().CarFallOut, [this](Car& car) { OnCarFell(car); }};
    }
    counter->CountInto(&stats);
}

void MatchStatsCollector::OnCarFell(Car& car)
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
    const auto it = watched.find(car.GetSceneObject().Id());
    if (car.IsPlayerCar() && stats.playerFall.empty())
    {
        stats.playerFall = it != watched.end() ? FallCause(it->second) : "other";
    }
    // A car that went over the edge did not fall from a sunk tile, even though the last tile it touched
    // was colouring.
    if (it != watched.end() && FallCause(it->second) == "sunkTile")
    {
        ++stats.fallsFromSunkTiles;
    }
}

std::string MatchStatsCollector::FallCause(const CarWatch& watch) const
{
    const Tarvik::Core::Hexagon* tile = watch.lastTile.Get();
    // Off the edge: where the car left the tile layer no tile stands, sunk or not (every point of the field
    // lies within a tile's radius of its centre).
    if (watch.seenAtFieldLevel)
    {
        const float radius = meta.GameFieldConfig().HexagonRadius();
        float nearest = 1e9f;
        for (const auto& [tileRef, state] : tiles)
        {
            if (const auto* t = tileRef.Get())
            {
                const Engine::Vec3 p = t->GetTransform().Position();
                nearest = std::min(nearest, glm::length(Engine::Vec2(p.x - watch.lastAtFieldLevel.x,
                                                                     p.z - watch.lastAtFieldLevel.z)));
            }
        }
        if (nearest > radius)
        {
            return "edge";
        }
    }
    if (watch.seenAtFieldLevel ? watch.sunkWhenLastAtFieldLevel : TileSunk(tile))
    {
        return "sunkTile";
    }
    return "other";
}

void MatchStatsCollector::Sample()
{
    Tarvik::Core::Game& game = meta.Game();
    const double now = scene.GetTime().TimeSinceStart();
    // The field and the cars are looked at ten times a second: a tile sinks for longer than that, and it
    // is enough to know the tile under each car.
    if (++carSampleFrame % 6 != 0)
    {
        return;
    }
    // Tiles that started sinking (the field is made once per scene).
    if (tiles.empty())
    {
        for (const auto& tile : game.GameFieldManager().Hexagons())
        {
            if (tile)
            {
                tileSlots.emplace(tile.Get(), tiles.size());
                tiles.push_back({tile, static_cast<int>(tile->State())});
            }
        }
    }
    const auto look = [&](std::size_t slot)
    {
        auto& [tileRef, last] = tiles[slot];
        if (const auto* tile = tileRef.Get())
        {
            const int state = static_cast<int>(tile->State());
            if (state != last && tile->State() == HexagonState::Drop)
            {
                ++stats.tilesDropped;
            }
            last = state;
        }
    };
    // Only the tiles that change are looked at: those the field steps now, and those it stepped at the last
    // look (they may have come to rest or been reset since). Any other tile rests, as it did at its last
    // look: a tile stays on the field's list for seconds once touched, far longer than a look apart.
    for (const std::size_t slot : changingTiles)
    {
        look(slot);
    }
    changingTiles.clear();
    for (const auto& touched : game.GameFieldManager().TouchedHexagons())
    {
        if (const auto it = tileSlots.find(touched.Get()); touched && it != tileSlots.end())
        {
            look(it->second);
            changingTiles.push_back(it->second);
        }
    }
    // Cars: the tile under each, and whether it still moves.
    auto* physics = Engine::PhysicsScene::Of(scene);
    // Refilled in place: the list keeps its storage from one look to the next.
    std::vector<Car*>& cars = sampledCars;
    cars.clear();
    if (auto* player = game.CarsManager().PlayerCar())
    {
        cars.push_back(player);
    }
    for (int i = 0; i < game.CarsManager().BotsCount(); ++i)
    {
        cars.push_back(&game.CarsManager().GetBot(i));
    }
    for (Car* car : cars)
    {
        CarWatch& watch = watched[car->GetSceneObject().Id()];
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
        if (position.y > meta.GameFieldConfig().FieldHeight() - 1.0f)
        {
            watch.lastAtFieldLevel = position;
            watch.seenAtFieldLevel = true;
            watch.sunkWhenLastAtFieldLevel = TileSunk(watch.lastTile.Get());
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

void MatchStatsCollector::AfterFrame()
{
    if (!meta.IsStarted())
    {
        return;
    }
    Tarvik::Core::Game& game = meta.Game();
    if (game.IsPlaying() && !inMatch)
    {
        inMatch = true;
        Begin();
    }
    if (!inMatch)
    {
        return;
    }
    if (game.IsPlaying())
    {
        stats.playerSeconds = scene.GetTime().TimeSinceStart() - matchStart;
    }
    Sample();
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
    Finish(now);
}

void MatchStatsCollector::Finish(double now)
{
    const auto& rows = meta.Game().OutOfPlayCars();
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
    if (stats.playerFall.empty())
    {
        stats.playerFall = stats.playerPlace == 1 ? "won" : "other";
    }
    if (meta.LastMatchResult())
    {
        stats.playerPrize = meta.LastMatchResult()->Prize();
    }
    stats.simulatedSeconds = now - matchStart;
    stats.ads = Tarvik::AdsSystems::Advertisement::Tally();
    inMatch = false;
    if (counter)
    {
        counter->CountInto(nullptr);
    }
    ++finished;
    if (MatchFinished)
    {
        MatchFinished(stats);
    }
}

} // namespace App
