#pragma once
// One row of the results table: place, name and coins, with the player's own row highlighted and bouncing.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "game/Model/RacerInfo.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Tarvik::UI::Common
{

/// What the row template sets (template kind "RacerPlateView").
struct RacerPlateFields
{
    ObjectLink<Engine::UI::Text> placeText;                ///< "#" and the place
    ObjectLink<Engine::UI::Text> nickText;                 ///< the name
    ObjectLink<Engine::UI::Text> coinsText;                ///< "+" and the coins
    ObjectLink<Engine::UI::Image> backgroundImage;         ///< row background
    Engine::Color playerBackgroundColor{1, 0.8f, 0.2f, 1}; ///< background of the player's row
    Engine::Color playerTextColor{0.1f, 0.1f, 0.1f, 1};    ///< name colour of the player's row
    Engine::AnimationCurve bounceCurve;                    ///< scale over time (seconds) of one bounce
    float bouncePeriod = 1;                                ///< pause before each bounce, seconds
};

class RacerPlateView : public Engine::Component
{
public:
    /// A row on the labels, background and bounce settings the template gave.
    explicit RacerPlateView(RacerPlateFields settings) : settings(std::move(settings)) {}

    /// Fills the row; the player's row gets its colours and starts bouncing, any other row is given back
    /// the template's colours and scale (a row filled again may have been the player's).
    void Setup(const Model::RacerInfo& racer, bool isPlayer);
    /// Shows a new coin figure.
    void UpdateCoins(std::int32_t newAmount);
    /// True when Setup marked this row as the player's.
    bool IsPlayer() const { return isPlayer; }

private:
    Engine::Routine Bounce();

    RacerPlateFields settings;
    bool isPlayer = false;
    Engine::RoutineHandle bounceRoutine;
    bool templateLookTaken = false; ///< the three below hold the row's look before its first Setup
    Engine::Color templateBackgroundColor;
    Engine::Color templateTextColor;
    Engine::Vec3 templateScale{1.0f};
};

} // namespace Tarvik::UI::Common
