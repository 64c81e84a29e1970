#pragma once
// The store, part of the menu screen. Opening it flies the garage camera close to the player's car and,
// once the camera has arrived, shows three tabs: ordinary skins and trails bought with coins, and premium
// cars every player may drive. The previewed item is bought with the buy button when the balance allows;
// the video button pays coins for a watched rewarded video. Closing it (its button, Escape or the
// gamepad's east button) flies the camera back. While the camera flies, open and close only click.
// Handlers run in the pointer phase (Update); the delayed reveal is a routine.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

#include <string>

namespace Engine
{
class SceneObject;
class SwipeDetector;
} // namespace Engine
namespace Engine::UI
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Tarvik::AdsSystems
{
enum class AdsStatus;
}
namespace Tarvik::Configuration
{
class GameConfig;
}
namespace Tarvik::Core
{
class IGame;
class IMeta;
class MoveAroundCamera;
} // namespace Tarvik::Core

namespace Tarvik::UI
{

class StoreSectionView;
class StoreSkinsView;
class StorePremiumSkinsView;
class StoreTrailsView;

/// What the template of the store sets.
struct StoreViewFields
{
    /// One tab's header: its button and its look when selected or not.
    struct Sector
    {
        Engine::Ref<Engine::SceneObject> root;                 ///< the tab's header object
        Common::ObjectLink<Engine::UI::Button> button;         ///< opens the tab
        Common::ObjectLink<Engine::UI::Image> background;      ///< coloured by the selection
        Common::ObjectLink<Engine::UI::RectTransform> icon;    ///< raised while selected
        Engine::Color activeColor{1.0f, 0.85f, 0.25f, 1.0f};   ///< background when selected
        Engine::Color disabledColor{0.25f, 0.3f, 0.45f, 1.0f}; ///< background otherwise
    };

    Engine::Ref<Engine::SceneObject> generalElements;        ///< shown once the camera has arrived
    Common::ObjectLink<Engine::UI::Button> closeStoreButton; ///< closes the store
    Sector skinsSector, premiumSkinsSector, trailsSector;    ///< the three tab headers
    float backgroundBasicY = 0.0f;                           ///< anchored y of a tab background, canvas units
    float backgroundActivatedY = 12.0f;                      ///< the same when selected, canvas units
    float iconBasicY = 0.0f;                                 ///< anchored y of a tab icon, canvas units
    float iconActivatedY = 12.0f;                            ///< the same when selected, canvas units
    Common::ObjectLink<StoreSkinsView> skinsView;            ///< ordinary skins tab
    Common::ObjectLink<StorePremiumSkinsView> premiumSkinsView; ///< premium cars tab
    Common::ObjectLink<StoreTrailsView> trailsView;             ///< trails tab
    Engine::Ref<Engine::SceneObject> buyButtonsRoot; ///< buy and video buttons; hidden on the premium tab
    Common::ObjectLink<Engine::UI::Button> buyShopProduct; ///< buys the previewed item
    Common::ObjectLink<Engine::UI::Text> buyPriceLabel;    ///< the previewed item's price, on the buy button
    Common::ObjectLink<Engine::UI::Button> showAdButton;   ///< rewarded video for coins
    Common::ObjectLink<Engine::UI::Text> adPrizeLabel;     ///< the coins the video pays
};

class StoreView : public Common::BaseScreen
{
public:
    explicit StoreView(StoreViewFields fields) : fields(std::move(fields)) {}

    /// Run by the menu every time it is shown: builds the tabs once, closes them, hides the store. Every
    /// argument outlives the store; camera and swipeDetector may be null.
    void Setup(Core::IMeta& meta, const Configuration::GameConfig& gameConfig, Core::MoveAroundCamera* camera,
               Engine::Event<bool>& onStoreOpen, Engine::SwipeDetector* swipeDetector);
    /// Opens the store when the camera accepts the flight; always clicks.
    void OpenStore(bool openedByPlayer);
    /// Opens the store on the premium tab, or switches to it when the store is open.
    void OpenAndShowCar();
    /// The car event's car was claimed: it is owned, worn, and shown in the premium tab.
    void ShowEventCar(const std::string& carName);
    /// Closes the store when the camera accepts the flight back; always clicks, except during the trail
    /// drifting show, when it does nothing at all.
    void CloseStore();
    /// Buys the previewed item when it is not owned yet and the balance allows.
    void BuyShopProduct();

    /// The store is open (or opening).
    bool IsStoreOpen() const { return isStoreOpen; }
    /// The tab shown.
    StoreSectionView* ActiveView() const { return activeView; }
    /// The three tabs.
    StoreSkinsView* SkinsView() const;
    StorePremiumSkinsView* PremiumSkinsView() const;
    StoreTrailsView* TrailsView() const;

protected:
    /// Creation: registers the buttons' handlers.
    void Awake() override;
    /// The base enable step; follows the swipes.
    void OnEnable() override;
    /// The base disable step; stops following the swipes and the video.
    void OnDisable() override;
    /// Escape or the gamepad's east button closes the open store.
    void Update() override;

private:
    void UpdateStoreStatus(bool open);
    Engine::Routine ShowStoreWithDelay();
    void SetupSector(StoreViewFields::Sector& sector, bool selected);
    void ShowTabLooks(bool skins, bool premium, bool trails);
    void ActivateSection(StoreSectionView& tab, int cameraCoefficient);
    void OpenSkinsSection();
    void OpenPremiumSkinsSection();
    void OpenTrailsSection();
    void OnShopCellSelected(const std::string& productId);
    void AdButtonOnClick();
    void AdvertisementOnOnRewardedVideo(AdsSystems::AdsStatus status);
    void SetupPremiumTab();
    void ShowPrice(const std::string& productId, bool owned);
    bool PlayerCarShowsTrail() const;
    Core::IGame& Game() const;
    void SubscribeSwipes();

    StoreViewFields fields;
    Core::IMeta* meta = nullptr;
    const Configuration::GameConfig* gameConfig = nullptr;
    Core::MoveAroundCamera* storeCamera = nullptr;
    Engine::Event<bool>* onStoreOpen = nullptr;
    Engine::SwipeDetector* swipeDetector = nullptr;
    StoreSectionView* activeView = nullptr;
    bool isStoreOpen = false;
    Engine::Subscription<int> swipeSubscription;
    Engine::Subscription<const std::string&> skinsSelected;
    Engine::Subscription<const std::string&> trailsSelected;
    Engine::Subscription<AdsSystems::AdsStatus> videoSubscription;
    Engine::RoutineHandle reveal;
};

} // namespace Tarvik::UI
