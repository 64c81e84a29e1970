/*
 * Turns the flow's requests into screens and popups of the scene's controller, then hands each one
 * the data it needs. Full screens take one path: Show makes the screen current, Setup fills it,
 * and the result tells the caller whether there was a screen to fill. Popups ask the controller
 * directly, since they are opened by other calls that can fail in different ways. Nothing is kept
 * between calls, so the references and callbacks live on only in the screen that received them.
 */
#include "game/UI/Screens.h"

#include "game/UI/BoosterRewardedPopup.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/GDPRPopup.h"
#include "game/UI/GameScreen.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/NoInternetConnectionPopup.h"
#include "game/UI/TutorialScreen.h"

#include <utility>

namespace Tarvik::UI
{

namespace
{

/// The screen of class T made current, or null when the scene has no screen controller.
template <typename T> T* Show()
{
    // Looked up anew for each call and never stored, so no pointer to a controller of an earlier
    // scene is left behind.
    auto* controller = Common::ScreenController::Instance();
    return controller ? &controller->ShowScreen<T>() : nullptr;
}

} // namespace

// The action is moved on only when there is a screen. On false it is destroyed without being
// called, so a caller that relies on it to continue must handle false itself.
bool Screens::ShowLoadingScreen(std::function<void()> onLoadAction, float maxLoadingTimeSec)
{
    auto* screen = Show<LoadingScreen>();
    if (screen)
    {
        screen->Setup(std::move(onLoadAction), maxLoadingTimeSec);
    }
    return screen != nullptr;
}

// storeCamera is the one argument that may be null; it is passed on unchecked.
bool Screens::ShowMenuScreen(Core::IMeta& meta, const Configuration::GameConfig& gameConfig,
                             Core::MoveAroundCamera* storeCamera,
                             const Configuration::LevelInfo& currentBlockInfo,
                             const Configuration::LevelInfo& nextBlockInfo, Model::Player& player)
{
    auto* screen = Show<MenuScreen>();
    if (screen)
    {
        screen->Setup(meta, gameConfig, storeCamera, currentBlockInfo, nextBlockInfo, player);
    }
    return screen != nullptr;
}

bool Screens::ShowGameScreen(Core::IMeta& meta, const Configuration::GameConfig& gameConfig,
                             Core::IGame& game)
{
    auto* screen = Show<GameScreen>();
    if (screen)
    {
        screen->Setup(meta, gameConfig, game);
    }
    return screen != nullptr;
}

bool Screens::ShowFinalScreen(Core::IMeta& meta, Core::IGame& game, const Configuration::AdsConfig& adsConfig,
                              const Configuration::UIConfig& uiConfig, std::int32_t place,
                              const std::vector<Model::RacerInfo>& racers)
{
    auto* screen = Show<FinalScreen>();
    if (screen)
    {
        screen->Setup(meta, game, adsConfig, uiConfig, place, racers);
    }
    return screen != nullptr;
}

bool Screens::ShowTutorialScreen(const Configuration::UIConfig& uiConfig, Core::IMeta& meta)
{
    auto* screen = Show<TutorialScreen>();
    if (screen)
    {
        screen->Setup(uiConfig, meta);
    }
    return screen != nullptr;
}

bool Screens::ShowNoInternetConnectionPopup(std::function<void()> actionOnSuccessConnect)
{
    auto* controller = Common::ScreenController::Instance();
    if (controller == nullptr)
    {
        return false;
    }
    // ShowPopup yields a reference, so a missing controller is the only way to get false here. The
    // two popups below use TryShowPopup, whose result can also be null with a controller present.
    auto& popup = controller->ShowPopup<NoInternetConnectionPopup>();
    popup.RestoreView();
    popup.SetActionOnSuccessConnect(std::move(actionOnSuccessConnect));
    return true;
}

bool Screens::ShowBoosterRewardedPopup(bool isShowAdd, const Configuration::RewardPickUpData& data,
                                       Core::IMeta& meta, Model::GamePlace place,
                                       std::function<void()> onCloseAction)
{
    auto* controller = Common::ScreenController::Instance();
    // Null covers both cases, no controller and no popup from it; the caller sees the same false
    // and onCloseAction is dropped uncalled.
    BoosterRewardedPopup* popup = controller ? controller->TryShowPopup<BoosterRewardedPopup>() : nullptr;
    if (popup == nullptr)
    {
        return false;
    }
    popup->Init(isShowAdd, data);
    popup->Setup(meta, place, std::move(onCloseAction));
    return true;
}

bool Screens::ShowGDPRPopup(const Configuration::UIConfig& uiConfig, Core::IMeta& meta)
{
    auto* controller = Common::ScreenController::Instance();
    GDPRPopup* popup = controller ? controller->TryShowPopup<GDPRPopup>() : nullptr;
    if (popup == nullptr)
    {
        return false;
    }
    popup->Setup(uiConfig, meta);
    return true;
}

} // namespace Tarvik::UI
