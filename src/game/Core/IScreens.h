#pragma once
// The screens the flow switches between, as the flow sees them: the loading screen, the menu, the match
// screen, the final screen and the tutorial. The interface builds and implements them; the app's wiring
// hands one to the flow (MetaLinks), so the flow never depends on the interface's classes. Every call
// makes that screen current and fills it, on the caller's frame phase; it returns false (and shows
// nothing) when the scene has no screens to switch.

#include "game/Model/GamePlace.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tarvik::Configuration
{
class AdsConfig;
class GameConfig;
class RewardPickUpData;
class UIConfig;
struct LevelInfo;
} // namespace Tarvik::Configuration
namespace Tarvik::Model
{
class Player;
struct RacerInfo;
} // namespace Tarvik::Model

namespace Tarvik::Core
{

class IGame;
class IMeta;
class MoveAroundCamera;

class IScreens
{
public:
    virtual ~IScreens() = default;

    /// The start-up screen: runs onLoadAction once loading is over, at the latest after maxLoadingTimeSec
    /// seconds.
    virtual bool ShowLoadingScreen(std::function<void()> onLoadAction, float maxLoadingTimeSec) = 0;
    /// The menu for the player's current and next level blocks; storeCamera may be null.
    virtual bool ShowMenuScreen(IMeta& meta, const Configuration::GameConfig& gameConfig,
                                MoveAroundCamera* storeCamera,
                                const Configuration::LevelInfo& currentBlockInfo,
                                const Configuration::LevelInfo& nextBlockInfo, Model::Player& player) = 0;
    /// The screen of the match about to start.
    virtual bool ShowGameScreen(IMeta& meta, const Configuration::GameConfig& gameConfig, IGame& game) = 0;
    /// The screen after a match: the player's place and the cars in the order they went out.
    virtual bool ShowFinalScreen(IMeta& meta, IGame& game, const Configuration::AdsConfig& adsConfig,
                                 const Configuration::UIConfig& uiConfig, std::int32_t place,
                                 const std::vector<Model::RacerInfo>& racers) = 0;
    /// The tutorial before the profile's very first match; it starts the match itself when it closes.
    virtual bool ShowTutorialScreen(const Configuration::UIConfig& uiConfig, IMeta& meta) = 0;
    /// The no-internet popup over the current screen; a retry that finds the connection back closes it and
    /// runs actionOnSuccessConnect. False (nothing shown) where the interface has no such popup.
    virtual bool ShowNoInternetConnectionPopup(std::function<void()> actionOnSuccessConnect)
    {
        (void)actionOnSuccessConnect;
        return false;
    }
    /// The booster offer popup over the current screen: free, or for a rewarded video when isShowAdd; the
    /// popup runs onCloseAction (may be empty) when it is gone, however it was closed. Screens without
    /// popups answer false.
    virtual bool ShowBoosterRewardedPopup(bool /*isShowAdd*/, const Configuration::RewardPickUpData& /*data*/,
                                          IMeta& /*meta*/, Model::GamePlace /*place*/,
                                          std::function<void()> /*onCloseAction*/)
    {
        return false;
    }
    /// The advertising consent popup over everything else. Screens without popups answer false.
    virtual bool ShowGDPRPopup(const Configuration::UIConfig& /*uiConfig*/, IMeta& /*meta*/) { return false; }
};

} // namespace Tarvik::Core
