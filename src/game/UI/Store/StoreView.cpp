/*
 * Runs the store screen: it opens and closes along with the camera flight, switches between tabs,
 * sells the selected item and pays coins for a watched video. Setup has to come first, as it
 * supplies the player data, configuration and camera the other steps use. OpenStore picks the
 * starting tab and starts a delayed routine that reveals it; from then on activeView decides where
 * swipes, selections and purchases go. A tab reports a selected cell to OnShopCellSelected, which
 * refreshes the buy button, and BuyShopProduct calls the same method after a sale. CloseStore
 * reverses the opening and closes the tabs.
 */
#include "game/UI/Store/StoreView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/SwipeDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Common/Counters.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Game.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/Core/Pinger.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/Store/StorePremiumSkinsView.h"
#include "game/UI/Store/StoreSkinsView.h"
#include "game/UI/Store/StoreTrailsView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace Tarvik::UI
{

namespace
{

void Click()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

StoreSkinsView* StoreView::SkinsView() const
{
    return fields.skinsView.Get();
}

StorePremiumSkinsView* StoreView::PremiumSkinsView() const
{
    return fields.premiumSkinsView.Get();
}

StoreTrailsView* StoreView::TrailsView() const
{
    return fields.trailsView.Get();
}

void StoreView::Awake()
{
    // Ties a button to its action through the screen's enable-time subscriptions; a link that
    // leads to no button is passed over, so a template may omit one.
    const auto on = [this](const Common::ObjectLink<Engine::UI::Button>& link, auto action)
    {
        if (Engine::UI::Button* button = link.Get())
        {
            AddOnEnableSubscription(*button, action);
        }
    };
    on(fields.closeStoreButton, [this] { CloseStore(); });
    on(fields.skinsSector.button, [this] { OpenSkinsSection(); });
    on(fields.premiumSkinsSector.button, [this] { OpenPremiumSkinsSection(); });
    on(fields.trailsSector.button, [this] { OpenTrailsSection(); });
    on(fields.buyShopProduct, [this] { BuyShopProduct(); });
    on(fields.showAdButton, [this] { AdButtonOnClick(); });
}

void StoreView::OnEnable()
{
    BaseScreen::OnEnable();
    SubscribeSwipes();
}

void StoreView::OnDisable()
{
    BaseScreen::OnDisable();
    swipeSubscription.Reset();
    videoSubscription.Reset();
}

void StoreView::SubscribeSwipes()
{
    // Both OnEnable and Setup come here, so the old subscription is dropped first; with no
    // detector, none is left.
    swipeSubscription.Reset();
    if (swipeDetector != nullptr)
    {
        swipeSubscription = Engine::Subscription<int>(swipeDetector->Swiped,
                                                      [this](int direction)
                                                      {
                                                          // The tab is looked up when the swipe arrives, not
                                                          // when subscribing, so one subscription serves
                                                          // whichever tab is active at that moment.
                                                          if (isStoreOpen && activeView != nullptr)
                                                          {
                                                              activeView->SwipePage(direction);
                                                          }
                                                      });
    }
}

void StoreView::Update()
{
    if (!isStoreOpen)
    {
        return;
    }
    const Engine::Input* input = GetScene().GetService<Engine::Input>();
    if (input != nullptr &&
        (input->GetKeyDown(Engine::Key::Escape) || input->GetGamepadButtonDown(Engine::GamepadButton::B)))
    {
        CloseStore();
    }
}

void StoreView::Setup(Core::IMeta& flow, const Configuration::GameConfig& config,
                      Core::MoveAroundCamera* camera, Engine::Event<bool>& storeOpenEvent,
                      Engine::SwipeDetector* detector)
{
    meta = &flow;
    gameConfig = &config;
    storeCamera = camera;
    // Set directly rather than through UpdateStoreStatus, so that preparing the store raises no
    // open or close event.
    isStoreOpen = false;
    const Configuration::CarsConfig& cars = config.CarsConfig();
    const Configuration::ShopConfig& shop = config.ShopConfig();
    if (StoreSkinsView* skins = SkinsView())
    {
        skins->Setup(flow, shop, cars.UsualSkins());
        // Setup runs each time the menu is shown, while the tab builds its cells once. Assigning
        // to the member replaces the earlier subscription, so a selection is not handled twice.
        skinsSelected = Engine::Subscription<const std::string&>(
            skins->OnCellSelected, [this](const std::string& id) { OnShopCellSelected(id); });
        skins->Close();
    }
    if (StorePremiumSkinsView* premium = PremiumSkinsView())
    {
        premium->Setup(flow, shop, cars.PremiumCars(), cars.RewardedCar());
        premium->Close();
        // The header of the premium tab is shown only when that tab has something to offer.
        Common::SetLinkedActive(fields.premiumSkinsSector.root.Get(), premium->IsAnySkin());
    }
    if (StoreTrailsView* trails = TrailsView())
    {
        trails->Setup(flow, shop, cars.Trails());
        trailsSelected = Engine::Subscription<const std::string&>(
            trails->OnCellSelected, [this](const std::string& id) { OnShopCellSelected(id); });
        trails->Close();
    }
    activeView = SkinsView();
    swipeDetector = detector;
    // OnEnable may have run before the detector was known, in which case it subscribed to nothing;
    // an enabled screen therefore subscribes again here.
    if (IsActiveAndEnabled())
    {
        SubscribeSwipes();
    }
    onStoreOpen = &storeOpenEvent;
    Common::SetLinkedActive(fields.generalElements.Get(), false);
    if (Engine::UI::Text* prize = fields.adPrizeLabel.Get())
    {
        prize->SetContent("+" + std::to_string(config.AdsConfig().RewardedVideoShopPrize()));
    }
}

// Changes the open state and announces it once per real change: a call with the present state
// returns before the event is raised. Opening starts the delayed reveal, and closing cancels it,
// so that a reveal still waiting cannot show the tabs of a closed store.
void StoreView::UpdateStoreStatus(bool open)
{
    if (isStoreOpen == open)
    {
        return;
    }
    isStoreOpen = open;
    if (onStoreOpen != nullptr)
    {
        onStoreOpen->Raise(open);
    }
    if (open)
    {
        reveal.Stop();
        reveal = StartRoutine(ShowStoreWithDelay());
        if (activeView != nullptr)
        {
            activeView->UpdateView();
        }
    }
    else
    {
        reveal.Stop();
        Common::SetLinkedActive(fields.generalElements.Get(), false);
    }
}

void StoreView::OpenStore(bool openedByPlayer)
{
    // The camera is asked last, because GetCloser also starts the flight: a store that is already
    // open must not trigger another one. Without a camera the store opens at once.
    if (meta != nullptr && !isStoreOpen && (storeCamera == nullptr || storeCamera->GetCloser()))
    {
        UpdateStoreStatus(true);
        Model::Player& player = meta->Player();
        player.ShopOpenCount = Tarvik::Common::Increment(player.ShopOpenCount);
        player.Save();
        const Configuration::CarsConfig& cars = gameConfig->CarsConfig();
        // The starting tab follows the skin the player wears. If it is the rewarded car or matches
        // the prefab name of one of the premium cars, the premium tab comes first, otherwise the
        // ordinary skins.
        bool premiumSkin = player.Skin == cars.RewardedCar();
        for (const auto& car : cars.PremiumCars())
        {
            premiumSkin = premiumSkin || car.CarViewPrefab() == player.Skin;
        }
        if (premiumSkin && PremiumSkinsView() != nullptr)
        {
            SetupPremiumTab();
            activeView = PremiumSkinsView();
        }
        else
        {
            activeView = SkinsView();
        }
        const StorePremiumSkinsView* premium = PremiumSkinsView();
        Common::SetLinkedActive(fields.premiumSkinsSector.root.Get(), premium && premium->IsAnySkin());
        // The buy and video buttons belong to the coin tabs, so they stay hidden when the store
        // starts on the premium tab.
        Common::SetLinkedActive(fields.buyButtonsRoot.Get(), activeView != PremiumSkinsView());
        AnalyticsSystems::Analytics::ReportShopOpen(openedByPlayer);
    }
    Click();
}

Engine::Routine StoreView::ShowStoreWithDelay()
{
    // Waits as long as the configured camera flight, so the tabs appear on arrival. activeView is
    // read only after the wait, so a tab chosen in the meantime is the one opened.
    co_await Engine::WaitSeconds(gameConfig->CameraConfig().StoreCameraMotionDuration());
    Common::SetLinkedActive(fields.generalElements.Get(), true);
    if (activeView == nullptr)
    {
        co_return;
    }
    activeView->Open();
    activeView->UpdateView();
    ShowTabLooks(activeView == SkinsView(), activeView == PremiumSkinsView(), false);
}

void StoreView::SetupSector(StoreViewFields::Sector& sector, bool selected)
{
    if (Engine::UI::Image* background = sector.background.Get())
    {
        background->SetColor(selected ? sector.activeColor : sector.disabledColor);
        if (auto* rect = background->GetSceneObject().GetComponent<Engine::UI::RectTransform>())
        {
            // Only the height changes with the selection; the header keeps its own horizontal
            // place. With the default fields a selected background stands at 12 and the others at
            // 0.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x,
                                       selected ? fields.backgroundActivatedY : fields.backgroundBasicY});
        }
    }
    if (Engine::UI::RectTransform* icon = sector.icon.Get())
    {
        icon->SetAnchoredPosition(
            {icon->AnchoredPosition().x, selected ? fields.iconActivatedY : fields.iconBasicY});
    }
}

void StoreView::ShowTabLooks(bool skins, bool premium, bool trails)
{
    SetupSector(fields.skinsSector, skins);
    const StorePremiumSkinsView* premiumTab = PremiumSkinsView();
    if (premiumTab != nullptr && premiumTab->IsAnySkin())
    {
        SetupSector(fields.premiumSkinsSector, premium);
    }
    SetupSector(fields.trailsSector, trails);
}

// Switches tabs in a fixed order. The old tab closes first, because its Close may put the player's
// own look back on the car and would otherwise undo what the new tab shows. The camera then moves
// by the given coefficient, and the new tab refreshes its owned cells.
void StoreView::ActivateSection(StoreSectionView& tab, int cameraCoefficient)
{
    Click();
    if (activeView != nullptr)
    {
        activeView->Close();
    }
    // Set before Open, so that a selection reported while the tab opens is checked against the new
    // tab's list of owned items.
    activeView = &tab;
    tab.Open();
    if (storeCamera != nullptr)
    {
        storeCamera->LerpPosition(cameraCoefficient);
    }
    tab.UpdateView();
    // Takes off a skin that was only being previewed, whichever tab is opened next.
    Game().CarsViewManager().SetPlayerSkin(meta->Player().Skin);
    Common::SetLinkedActive(fields.buyButtonsRoot.Get(), &tab != PremiumSkinsView());
}

void StoreView::OpenSkinsSection()
{
    if (StoreSkinsView* skins = SkinsView(); skins && isStoreOpen)
    {
        ActivateSection(*skins, 0);
        ShowTabLooks(true, false, false);
    }
}

void StoreView::OpenPremiumSkinsSection()
{
    if (StorePremiumSkinsView* premium = PremiumSkinsView(); premium && isStoreOpen)
    {
        ActivateSection(*premium, 0);
        SetupPremiumTab();
        ShowTabLooks(false, true, false);
    }
}

void StoreView::OpenTrailsSection()
{
    if (StoreTrailsView* trails = TrailsView(); trails && isStoreOpen)
    {
        // Trails pass 1 to the camera where both skin tabs pass 0, so this tab has its own viewing
        // position.
        ActivateSection(*trails, 1);
        Game().CarsViewManager().SetPlayerSkin(meta->Player().Skin);
        ShowTabLooks(false, false, true);
    }
}

// Needs the premium view to exist and Setup to have run; both callers check for the view before
// coming here.
void StoreView::SetupPremiumTab()
{
    const Configuration::CarsConfig& cars = gameConfig->CarsConfig();
    PremiumSkinsView()->Setup(*meta, gameConfig->ShopConfig(), cars.PremiumCars(), cars.RewardedCar());
}

// Refreshes the buy button for a selected item. The active tab decides which list tells ownership,
// skins or trails; with the premium tab active the method leaves the button and its label as they
// are.
void StoreView::OnShopCellSelected(const std::string& productId)
{
    const Model::Player& player = meta->Player();
    bool owned = false;
    if (activeView != nullptr && activeView == SkinsView())
    {
        owned = Contains(player.OpenSkins, productId);
    }
    else if (activeView != nullptr && activeView == TrailsView())
    {
        owned = Contains(player.OpenTrails, productId);
    }
    else
    {
        return;
    }
    if (Engine::UI::Button* buy = fields.buyShopProduct.Get())
    {
        buy->SetInteractable(!owned);
    }
    ShowPrice(productId, owned);
}

// Writes the label of the buy button. The skins and then the trails are searched for the id, so
// the caller need not say which kind it is: a trail costing 500 gives "BUY 500". An id found in
// neither list leaves the cost at 0.
void StoreView::ShowPrice(const std::string& productId, bool owned)
{
    Engine::UI::Text* label = fields.buyPriceLabel.Get();
    if (label == nullptr)
    {
        return;
    }
    if (owned)
    {
        label->SetContent("OWNED");
        return;
    }
    const Configuration::CarsConfig& cars = gameConfig->CarsConfig();
    std::int32_t cost = 0;
    for (const auto& skin : cars.UsualSkins())
    {
        cost = skin.Skin() == productId ? skin.Cost() : cost;
    }
    for (const auto& trail : cars.Trails())
    {
        cost = trail.Trail() == productId ? trail.Cost() : cost;
    }
    label->SetContent("BUY " + std::to_string(cost));
}

// Sells the active tab's current item. The checks for ownership, catalogue entry and balance all
// come before the first change, so a refused purchase leaves the player untouched. A balance equal
// to the price is enough: 500 coins buy an item costing 500 and leave 0.
void StoreView::BuyShopProduct()
{
    if (activeView == nullptr || meta == nullptr)
    {
        return;
    }
    // Copied, because CurrentProduct returns a reference to the tab's own field, while the name is
    // needed until the end of the sale.
    const std::string product = activeView->CurrentProduct();
    Model::Player& player = meta->Player();
    const Configuration::CarsConfig& cars = gameConfig->CarsConfig();
    if (activeView == SkinsView())
    {
        if (Contains(player.OpenSkins, product))
        {
            return;
        }
        const auto& skins = cars.UsualSkins();
        const auto found = std::find_if(skins.begin(), skins.end(),
                                        [&](const auto& skin) { return skin.Skin() == product; });
        if (found == skins.end())
        {
            spdlog::error("Car with skin name id: {} is not find", product);
            return;
        }
        if (player.SoftMoney() < found->Cost())
        {
            return;
        }
        player.AddCarSkin(product);
        player.Skin = product;
        player.SetSoftMoney(player.SoftMoney() - found->Cost());
        // Saved once, after the item, the worn skin and the balance have all changed, so the skin
        // and its payment are stored together.
        player.Save();
        AnalyticsSystems::Analytics::ReportSkinUnlock(product, found->Cost(),
                                                      found->Legendary() ? Model::RareType::Legendary
                                                                         : Model::RareType::Standard);
    }
    else if (activeView == TrailsView())
    {
        if (Contains(player.OpenTrails, product))
        {
            return;
        }
        const auto& trails = cars.Trails();
        const auto found = std::find_if(trails.begin(), trails.end(),
                                        [&](const auto& trail) { return trail.Trail() == product; });
        if (found == trails.end())
        {
            spdlog::error("Trail with name id: {} is not find", product);
            return;
        }
        if (player.SoftMoney() < found->Cost())
        {
            return;
        }
        // The ownership check above keeps the same trail from being added twice.
        player.OpenTrails.push_back(product);
        player.Trail = product;
        player.SetSoftMoney(player.SoftMoney() - found->Cost());
        player.Save();
        AnalyticsSystems::Analytics::ReportTrailUnlock(product, found->Cost(),
                                                       found->Legendary() ? Model::RareType::Legendary
                                                                          : Model::RareType::Standard);
    }
    else
    {
        return;
    }
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PurchaseCar();
    }
    // The cells lose their lock and price first; the call after it then disables the buy button
    // and labels it as owned.
    activeView->UpdateView();
    OnShopCellSelected(product);
}

void StoreView::AdButtonOnClick()
{
    Click();
    Core::Pinger::InvokeOrShowNoInternetPopup(
        [this]
        {
            // Subscribes just before the video is requested, so that even a result reported during
            // the request is received. Without a connection the callback is not run and nothing is
            // left subscribed.
            videoSubscription = Engine::Subscription<AdsSystems::AdsStatus>(
                AdsSystems::Advertisement::OnRewardedVideo,
                [this](AdsSystems::AdsStatus status) { AdvertisementOnOnRewardedVideo(status); });
            AdsSystems::Advertisement::ShowRewardedVideo(AdsSystems::AdsPlacement::ShopRewardedVideo);
        });
}

// Handles the outcome of the requested video. A failed or cancelled one ends the subscription
// without payment, a watched one ends it and pays, and any other status within the range keeps it,
// so that the final result can still arrive.
void StoreView::AdvertisementOnOnRewardedVideo(AdsSystems::AdsStatus status)
{
    const int value = static_cast<int>(status);
    if (value < 0 || value > static_cast<int>(AdsSystems::AdsStatus::Watched))
    {
        throw std::out_of_range("status: " + std::to_string(value) + " is not an ads status");
    }
    switch (status)
    {
    case AdsSystems::AdsStatus::NotAvailable:
    case AdsSystems::AdsStatus::FailedToStart:
    case AdsSystems::AdsStatus::Canceled:
        videoSubscription.Reset();
        break;
    case AdsSystems::AdsStatus::Watched:
    {
        // Dropped before paying, so that one request pays at most once; the next video subscribes
        // anew.
        videoSubscription.Reset();
        Model::Player& player = meta->Player();
        player.ShopRewardedVideosWatched = Tarvik::Common::Increment(player.ShopRewardedVideosWatched);
        // The addition saturates, so a balance close to its limit stops there instead of
        // overflowing.
        player.SetSoftMoney(Tarvik::Common::AddSaturated(
            player.SoftMoney(), gameConfig->AdsConfig().RewardedVideoShopPrize(), 0));
        if (Core::SoundManager* sound = Core::SoundManager::Instance())
        {
            sound->CollectCoins();
        }
        player.Save();
        break;
    }
    default:
        break;
    }
}

Core::IGame& StoreView::Game() const
{
    return meta->Game();
}

// Tells whether the car is in its trail show. Without meta or a player car the answer is false,
// which lets CloseStore call this before its own check of meta.
bool StoreView::PlayerCarShowsTrail() const
{
    const Core::Cars::Car* car = meta != nullptr ? Game().CarsManager().PlayerCar() : nullptr;
    return car != nullptr && car->Trails().IsSteering();
}

void StoreView::CloseStore()
{
    if (PlayerCarShowsTrail() || meta == nullptr)
    {
        return;
    }
    // Ends a skin preview even when the camera then refuses the flight and the store stays open.
    Game().CarsViewManager().SetPlayerSkin(meta->Player().Skin);
    if (isStoreOpen && (storeCamera == nullptr || storeCamera->MoveAway()))
    {
        // Comes before the tabs are closed, since it cancels a reveal that is still waiting and
        // could open one of them again.
        UpdateStoreStatus(false);
        Common::SetLinkedActive(fields.generalElements.Get(), false);
        activeView = SkinsView();
        // Every existing tab is closed, not just the active one, so none stays visible for the
        // next opening.
        for (StoreSectionView* tab :
             {static_cast<StoreSectionView*>(SkinsView()), static_cast<StoreSectionView*>(PremiumSkinsView()),
              static_cast<StoreSectionView*>(TrailsView())})
        {
            if (tab != nullptr)
            {
                tab->Close();
            }
        }
    }
    Click();
}

// A closed store goes through OpenStore, which chooses the tab from the worn skin; an open one
// changes to the premium tab only if that tab has a skin to show.
void StoreView::OpenAndShowCar()
{
    if (!isStoreOpen)
    {
        OpenStore(false);
    }
    else if (PremiumSkinsView() != nullptr && PremiumSkinsView()->IsAnySkin())
    {
        OpenPremiumSkinsSection();
    }
}

// Relies on an earlier Setup for meta. The car joins the owned skins and is put on before the
// store opens or changes tab.
void StoreView::ShowEventCar(const std::string& carName)
{
    Model::Player& player = meta->Player();
    player.CarEventIsFinished = true;
    player.AddCarSkin(carName);
    Game().CarsViewManager().SetPlayerSkin(carName);
    OpenAndShowCar();
}

} // namespace Tarvik::UI
