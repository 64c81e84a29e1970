#pragma once
// The results table: one row per racer, place 1 at the top; each Setup fills the rows it already has.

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
    std::int32_t spareRows = 0; ///< rows built hidden with the table, so that showing that many builds none
};

class RacersTable : public Engine::Component
{
public:
    /// A table building its rows from the row template into the layout.
    explicit RacersTable(RacersTableFields settings) : settings(std::move(settings)) {}

    /// Shows these racers: they run from the worst place to the best, so the rows are filled from the last
    /// entry to the first; the row whose place is playerPlace is the player's. Rows of an earlier Setup
    /// are filled again, further ones built, and those left over hidden.
    void Setup(const std::vector<Model::RacerInfo>& racers, std::int32_t playerPlace);
    /// Builds the spare rows, hidden, up to spareRows rows in all; the template kind calls it as the table
    /// is built with the interface, which may be inactive until its screen first shows.
    void BuildSpareRows();
    /// Shows a new coin figure on the player's row of the last Setup.
    void UpdatePlayerPlateCoins(std::int32_t amount);

    /// The rows now shown, top to bottom (the hidden spares left out).
    std::vector<Common::RacerPlateView*> Plates() const;
    /// The player's row of the last Setup, or null.
    Common::RacerPlateView* PlayerPlate() const { return playerPlate.Get(); }

private:
    void Fill(Common::RacerPlateView& plate, const Model::RacerInfo& racer, std::int32_t playerPlace);
    void AddRacer(const Model::RacerInfo& racer, std::int32_t playerPlace);

    RacersTableFields settings;
    Engine::Ref<Common::RacerPlateView> playerPlate;
};

} // namespace Tarvik::UI
