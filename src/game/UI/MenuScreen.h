#pragma once
// The main menu between matches: the coin balance, the play button, the store, the settings button, the
// progress through the current level block, the car event and the booster reward buttons (a booster for
// the next match, free the first time, then for a video); it shows the rating prompt when it is due.
// Handlers run in the pointer phase (Update).

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/SwipeDetector.h"
#include "game/Configuration/RewardPickUpData.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
}
namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class GameConfig;
class GameFieldConfig;
class CarsConfig;
struct LevelInfo;
} // namespace Tarvik::Configuration
namespace Tarvik::Core
{
class IMeta;
class MoveAroundCamera;
} // namespace Tarvik::Core
namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::UI
{

class LevelsView;
class StoreView;
class TotalCoins;
namespace Views
{
class CarEventView;
}

/// What the scene sets (template kind "MenuScreen").
struct MenuScreenLinks
{
    Engine::Ref<Engine::SceneObject>
        tapToPlayHintLabel; ///< hint to tap to play, hidden while the store is open
    Common::ObjectLink<Engine::UI::Button> playButton;    ///< starts a match
    Common::ObjectLink<TotalCoins> totalCoins;            ///< coin balance
    Common::ObjectLink<Engine::UI::Button> storeButton;   ///< opens the store
    Common::ObjectLink<StoreView> storeView;              ///< the store, part of the menu
    Common::ObjectLink<Engine::UI::Button> settingButton; ///< opens the settings popup
    Common::ObjectLink<LevelsView> levelsView;            ///< the developer's level buttons
    Engine::Ref<Engine::SceneObject> levelsPanel; ///< the level block panel, hidden while the store is open
    Common::ObjectLink<Engine::UI::Image> currentLevelImage; ///< icon of the current level block
    Common::ObjectLink<Engine::UI::Image> nextLevelImage;    ///< icon of the next level block
    Common::ObjectLink<Engine::UI::Text> currentLevelText;   ///< number of the current block, from 1
    std::vector<Common::ObjectLink<Engine::UI::Image>>
        levelsImages; ///< one marker per level of a block, at least maxLevelsInStage of them
    Common::ObjectLink<Views::CarEventView> carEventView; ///< the car event's progress
    Engine::Ref<Engine::SceneObject> boostersParent;      ///< holds the booster reward buttons
};

/// The colours of the level markers (template fields of "MenuScreen").
struct LevelMarkerColors
{
    Engine::Color reachedLevelColor{0.36f, 0.85f, 0.42f, 1}; ///< levels of the block already played
    Engine::Color nonReachedLevelColor{1, 1, 1, 0.35f};      ///< levels still ahead
    Engine::Color nextLevelColor{1.0f, 0.85f, 0.29f, 1};     ///< the level the next match plays
};

class MenuScreen : public Common::BaseScreen
{
public:
    /// One booster reward button and the booster it offers.
    struct RewardBoosterButtonData
    {
        Engine::Ref<Engine::UI::Button> Button;           ///< the button under boostersParent
        Configuration::RewardPickUpData RewardPickUpData; ///< the booster it offers
    };

    /// A menu on the objects the template named.
    explicit MenuScreen(MenuScreenLinks links, LevelMarkerColors colors = {})
        : links(std::move(links)), colors(colors)
    {
    }

    /// Fills the menu; runs every time the menu is shown. Every argument outlives the screen; storeCamera may
    /// be null until the garage camera exists.
    void Setup(Core::IMeta& meta, const Configuration::GameConfig& gameConfig,
               Core::MoveAroundCamera* storeCamera, const Configuration::LevelInfo& currentBlockInfo,
               const Configuration::LevelInfo& nextBlockInfo, Model::Player& player);

    /// The field record of the configuration given to Setup.
    const Configuration::GameFieldConfig& GameFieldConfig() const;
    /// The car catalogue of the configuration given to Setup.
    const Configuration::CarsConfig& CarsConfig() const;

    /// The level marker colours the template gave.
    const LevelMarkerColors& MarkerColors() const { return colors; }

    /// Raised by the store when it opens (true) and closes (false).
    Engine::Event<bool>& OnStoreOpenEvent() { return onStoreOpen; }
    /// The store, or null when the template has none.
    StoreView* Store() const;
    /// The booster reward buttons, in the order of the reward configuration; empty until the first Setup.
    const std::vector<RewardBoosterButtonData>& RewardBoostersButtons() const
    {
        return rewardBoostersButtons;
    }

protected:
    /// Creation: registers the play, store and settings buttons' handlers.
    void Awake() override;
    /// Feeds the pointer to the swipe detector the store pages with.
    void Update() override;
    /// The base enable step, then listens for the store opening and closing.
    void OnEnable() override;
    /// The base disable step, then stops following the balance and the store.
    void OnDisable() override;

private:
    void PlayButtonOnClick();
    void OpenStoreOnClick();
    void SettingButtonOnClick();
    void OnStoreOpen(bool isOpen);
    void PlayerOnSoftMoneyChanged(std::int32_t value);
    void OnEventCompleteOpenStore(const std::string& name);
    void CreateRewardButtons();
    void UpdateButtonsVisibility();
    void UpdateBoosterButtonVisibility(const RewardBoosterButtonData& data);
    void GetBoosterOnClick(const Configuration::RewardPickUpData& data);

    // Hooks of the parts of the menu that join later, called by Setup in this order.
    void SetupStoreView();
    void ShowRateUsIfNeeded();
    void SetupRewardBoosterButtons();
    void SetupLevelsView(const std::string& currentBlockSprite, const std::string& nextBlockSprite);
    void SetupCarEvent();

    MenuScreenLinks links;
    LevelMarkerColors colors;
    Core::IMeta* meta = nullptr;
    const Configuration::GameConfig* gameConfig = nullptr;
    Core::MoveAroundCamera* storeCamera = nullptr;
    Model::Player* player = nullptr;
    bool storeOpen = false;
    Engine::Event<bool> onStoreOpen;
    Engine::SwipeDetector swipeDetector;
    Engine::Subscription<bool> storeOpenSubscription;
    Engine::Subscription<std::int32_t> softMoneySubscription;
    std::vector<RewardBoosterButtonData> rewardBoostersButtons;
    std::vector<Engine::Subscription<>> rewardButtonClicks;
    Engine::Subscription<> playerGotSomeBoosterSubscription;
};

} // namespace Tarvik::UI
