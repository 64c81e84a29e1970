#pragma once
// Which popup the flow shows when: the step before a match (the tutorial before the very first match, or
// a free booster when its first match has come), the rules of the menu's booster buttons, and whether the
// rating prompt is due. It holds no state; every decision reads the profile and the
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
    /// itself when it closes, so onCloseAction is not run). Otherwise walks the reward boosters in order
    /// (coins skipped) for the first free offer that is due (std::out_of_range "The type {0} isnt
    /// supported" for a pickup type outside the three). A due offer shows the free booster popup, which
    /// runs onCloseAction when it is gone, and reports "booster_popup_open"; with none due the action runs
    /// at once. gamePlace is not used.
    void Start(Model::GamePlace gamePlace, const std::function<void()>& onCloseAction);
    /// The free gloves offer is due: no gloves received from a reward yet, and the match about to start
    /// (MatchesCount + 1) is the configured first gloves match.
    bool ShouldShowGlovesPopup() const;
    /// The same for rockets.
    bool ShouldShowRocketPopup() const;
    /// The menu offers gloves: the player's car holds none, and the match about to start is the configured
    /// first gloves match or a later one.
    bool ShowGlovesRvButton() const;
    /// The same for rockets.
    bool ShowRocketsRvButton() const;
    /// Whether the rating prompt is due: the first time after exactly matchesToFirstShowRateUs matches;
    /// after a decline no sooner than minHoursToRepeatRateUs hours later and after
    /// matchesCountToShowAfterDecline matches of this run; never after maxDeclineCountForRateUs declines
    /// or once rated.
    bool IsNeedToShowRateUs() const;
    /// The ad network says the consent regulation applies: logs whether the network has the player's
    /// consent and, when it has not, shows the consent popup.
    void AdvertisementOnGdprShowRequest();

private:
    bool PlayerCarHolds(bool gloves) const;

    IMeta& meta;
    IScreens* screens;
    Model::Player& player;
    const Configuration::GameConfig& gameConfig;
    const Configuration::UIConfig& uiConfig;
};

} // namespace Tarvik::Core
