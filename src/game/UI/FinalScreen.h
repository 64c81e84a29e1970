#pragma once
// The screen after a match: the results table, a congratulation for the player's place, the coin balance
// and one offer, a rewarded video for a fixed coin bonus. The player leaves to the menu by the continue
// button (once the offer is taken) or by the skip button (shown after a delay if it was not). Handlers run
// in the pointer phase (Update) and in the advertising service's reports.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Model/RacerInfo.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class SceneObject;
}
namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class AdsConfig;
class UIConfig;
} // namespace Tarvik::Configuration
namespace Tarvik::Core
{
class IGame;
class IMeta;
} // namespace Tarvik::Core

namespace Tarvik::UI
{

class RacersTable;
class TotalCoins;

/// What the scene sets (template kind "FinalScreen").
struct FinalScreenLinks
{
    Common::ObjectLink<TotalCoins> totalCoins;           ///< balance widget
    Common::ObjectLink<Engine::UI::Button> skipAdButton; ///< declines the offer and leaves
    Engine::Ref<Engine::SceneObject> skipAd;             ///< holder of the skip button, shown after the delay
    Common::ObjectLink<Engine::UI::Button> showAdButton; ///< takes the video offer
    Engine::Ref<Engine::SceneObject> adOffer;            ///< holder of the offer
    Common::ObjectLink<Engine::UI::Button> continueButton; ///< leaves after the offer was taken
    Engine::Ref<Engine::SceneObject> continueButtonGO;     ///< holder of the continue button
    Common::ObjectLink<Engine::UI::Text> congratsText;     ///< congratulation text
    Common::ObjectLink<RacersTable> racersTable;           ///< results table
    Engine::Ref<Engine::SceneObject> winDecoration;        ///< shown after a win only (the trophy); or null
    Engine::Ref<Engine::SceneObject> lossDecoration;       ///< shown after any other place; or null
};

class FinalScreen : public Common::BaseScreen
{
public:
    /// A final screen on the objects the template named.
    explicit FinalScreen(FinalScreenLinks links) : links(std::move(links)) {}

    /// Fills the screen for the player's place; every argument outlives the screen.
    void Setup(Core::IMeta& meta, Core::IGame& game, const Configuration::AdsConfig& adsConfig,
               const Configuration::UIConfig& uiConfig, std::int32_t place,
               const std::vector<Model::RacerInfo>& racers);

    /// The offer was taken on this showing.
    bool AdvertisementShown() const { return advertisementShown; }

protected:
    /// Creation: registers the three button handlers.
    void Awake() override;
    /// The base disable step, then stops following the balance and the results. A rewarded-video report
    /// still awaited stays subscribed until its final status.
    void OnDisable() override;

private:
    Engine::Routine ShowSkipAdWithDelay();
    void OnUpdateRaceResults(const std::vector<Model::RacerInfo>& racers);
    void PlayerOnSoftMoneyChanged(std::int32_t value);
    void ShowAdButtonOnClick();
    void TakeOffer();
    void OnRewardedVideo(AdsSystems::AdsStatus status);
    void GoToMenuButton();
    /// Builds the table and shows the player's row with the video bonus once it was paid.
    void ShowTable(const std::vector<Model::RacerInfo>& racers);

    FinalScreenLinks links;
    Core::IMeta* meta = nullptr;
    Core::IGame* game = nullptr;
    const Configuration::AdsConfig* adsConfig = nullptr;
    const Configuration::UIConfig* uiConfig = nullptr;
    bool advertisementShown = false;
    std::int32_t playerPlace = 0;
    std::int32_t playerRowCoins = 0; ///< the player's row as the match controller entered it
    std::int32_t videoBonusPaid = 0; ///< coins of a watched video on this showing
    Engine::RoutineHandle skipAdRoutine;
    Engine::Subscription<const std::vector<Model::RacerInfo>&> raceResultsSubscription;
    Engine::Subscription<std::int32_t> softMoneySubscription;
    Engine::Subscription<AdsSystems::AdsStatus> rewardedVideoSubscription;
};

} // namespace Tarvik::UI
