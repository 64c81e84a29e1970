#pragma once
// The results table: one row per racer, place 1 at the top, rebuilt from scratch on every Setup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Model/RacerInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Tarvik::UI
{

namespace Common
{
class RacerPlateView;
}

/// What the scene sets (template kind "RacersTable").
struct RacersTableFields
{
    std::string platePrefab;                       ///< the row template (a RacerPlateView)
    Engine::Ref<Engine::SceneObject> platesLayout; ///< the vertical layout whose children are the rows
};

class RacersTable : public Engine::Component
{
public:
    /// A table building its rows from the row template into the layout.
    explicit RacersTable(RacersTableFields settings) : settings(std::move(settings)) {}

    /// Replaces every row: racers run from the worst place to the best, so the rows are added from the last
    /// entry to the first; the row whose place is playerPlace is the player's.
    void Setup(const std::vector<Model::RacerInfo>& racers, std::int32_t playerPlace);
    /// Shows a new coin figure on the player's row of the last Setup.
    void UpdatePlayerPlateCoins(std::int32_t amount);

    /// The rows now shown, top to bottom.
    std::vector<Common::RacerPlateView*> Plates() const;
    /// The player's row of the last Setup, or null.
    Common::RacerPlateView* PlayerPlate() const { return playerPlate.Get(); }

private:
    void AddRacer(const Model::RacerInfo& racer, bool isPlayer);

    RacersTableFields settings;
    Engine::Ref<Common::RacerPlateView> playerPlate;
};

} // namespace Tarvik::UI
