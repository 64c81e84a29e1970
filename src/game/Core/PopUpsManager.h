#pragma once
// Which popup the flow shows when: the step before a match (the tutorial before the very first match)
// and whether the rating prompt is due. It holds no state; every decision reads the profile and the
// configuration at the moment of the call.

#include "game/Model/GamePlace.h"

#include <functional>

namespace Tarvik::Configuration
{
class GameConfig;
class UIConfig;
} // namespace Tarvik::Configuration
namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::Core
{

class IMeta;
class IScreens;

class PopUpsManager
{
public:
    /// Keeps the collaborators for its whole life; screens may be null (no tutorial is shown then).
    PopUpsManager(Model::Player& player, const Configuration::GameConfig& gameConfig, IMeta& meta,
                  IScreens* screens);

    /// Pre-game step: on the profile's very first match shows the tutorial screen (which starts the match
    /// itself when it closes, so onCloseAction is not run); otherwise runs onCloseAction at once.
    /// gamePlace is not used.
    void Start(Model::GamePlace gamePlace, const std::function<void()>& onCloseAction);
    /// Whether the rating prompt is due: the first time after exactly matchesToFirstShowRateUs matches;
    /// after a decline no sooner than minHoursToRepeatRateUs hours later and after
    /// matchesCountToShowAfterDecline matches of this run; never after maxDeclineCountForRateUs declines
    /// or once rated.
    bool IsNeedToShowRateUs() const;

private:
    IMeta& meta;
    IScreens* screens;
    Model::Player& player;
    const Configuration::GameConfig& gameConfig;
    const Configuration::UIConfig& uiConfig;
};

} // namespace Tarvik::Core
