#pragma once
// The flow's screens (Core::IScreens) on the scene's screen controller: each call makes that screen
// current through the controller and runs its Setup. The controller is looked up at every call, so the
// interface may be built before or after the flow.

#include "game/Core/IScreens.h"

namespace Tarvik::UI
{

class Screens : public Core::IScreens
{
public:
    // Core::IScreens (documented there); each returns false when the scene has no screen controller.
    bool ShowLoadingScreen(std::function<void()> onLoadAction, float maxLoadingTimeSec) override;
    bool ShowMenuScreen(Core::IMeta& meta, const Configuration::GameConfig& gameConfig,
                        Core::MoveAroundCamera* storeCamera, const Configuration::LevelInfo& currentBlockInfo,
                        const Configuration::LevelInfo& nextBlockInfo, Model::Player& player) override;
    bool ShowGameScreen(Core::IMeta& meta, const Configuration::GameConfig& gameConfig,
                        Core::IGame& game) override;
    bool ShowFinalScreen(Core::IMeta& meta, Core::IGame& game, const Configuration::AdsConfig& adsConfig,
                         const Configuration::UIConfig& uiConfig, std::int32_t place,
                         const std::vector<Model::RacerInfo>& racers) override;
    bool ShowTutorialScreen(const Configuration::UIConfig& uiConfig, Core::IMeta& meta) override;
    bool ShowNoInternetConnectionPopup(std::function<void()> actionOnSuccessConnect) override;
    bool ShowBoosterRewardedPopup(bool isShowAdd, const Configuration::RewardPickUpData& data,
                                  Core::IMeta& meta, Model::GamePlace place,
                                  std::function<void()> onCloseAction) override;
    bool ShowGDPRPopup(const Configuration::UIConfig& uiConfig, Core::IMeta& meta) override;
};

} // namespace Tarvik::UI
