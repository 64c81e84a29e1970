#pragma once
// The match as the roster and the views manager see it, shared by the fixtures of the cars.

#include "game/Configuration/GameConfig.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Field/IFieldSizeProvider.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"

#include "engine/core/Scene.h"

namespace Tarvik::Core::Cars::Testing
{

/// The match as the roster sees it: it owns the roster and the views manager; the rest does nothing.
class RosterGame : public IGame
{
public:
    RosterGame(Engine::Scene& scene, IMeta& meta, const Configuration::GameConfig& config,
               const IFieldSizeProvider& field)
        : roster(scene, *this, meta, config, field), views(meta, roster, config)
    {
    }

    Core::CarsManager& CarsManager() override { return roster; }
    bool IsPlaying() const override { return playing; }
    void SetIsPlaying(bool value) override { playing = value; }
    Core::CarsViewManager& CarsViewManager() override { return views; }
    void TurnPlayerCar(float) override {}
    void PlayerStopTurn() override {}
    void TapOnScreen() override {}
    void FinishGameForBots() override {}

    Core::CarsManager roster;
    Core::CarsViewManager views;
    bool playing = false;
};

} // namespace Tarvik::Core::Cars::Testing
