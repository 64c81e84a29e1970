#pragma once
// A real roster and views manager over the test match, shared by the fixtures of the cars.

#include "game/Configuration/GameConfig.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Field/IFieldSizeProvider.h"
#include "game/Core/IMeta.h"
#include "game/Support/TestGame.h"

#include "engine/core/Scene.h"

namespace Tarvik::Core::Cars::Testing
{

/// The test match lent a real roster and views manager; the match starts not playing.
struct RosterMatch
{
    RosterMatch(Engine::Scene& scene, IMeta& meta, const Configuration::GameConfig& config,
                const IFieldSizeProvider& field)
        : roster(scene, game, meta, config, field), views(meta, roster, config)
    {
        game.roster = &roster;
        game.views = &views;
    }

    Core::Testing::TestGame game;
    Core::CarsManager roster;
    Core::CarsViewManager views;
};

} // namespace Tarvik::Core::Cars::Testing
