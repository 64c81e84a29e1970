/*
 * Runs the main menu: Setup stores the flow, configuration and profile, then fills each linked
 * part in turn. Template links are optional, so a missing part is skipped. Button handlers pass
 * work on to the flow, the store or a popup, and the store reports back through onStoreOpen, which
 * hides or shows the rest of the menu. OnDisable drops subscriptions that only Setup makes again,
 * so Setup has to run after each disable for the balance and the booster buttons to respond.
 */
#include "game/UI/MenuScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Configuration/LevelInfo.h"
#include "game/Configuration/RewardBonusesConfig.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/Pinger.h"
#include "game/Core/PopUpsManager.h"
#include "game/Core/SoundManager.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/Model/Player.h"
#include "game/UI/BoosterRewardedPopup.h"
#include "game/UI/CarEventInfoPopup.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/LevelsView.h"
#include "game/UI/RateUsPanel.h"
#include "game/UI/SettingsPopup.h"
#include "game/UI/Store/StoreView.h"
#include "game/UI/TotalCoins.h"
#include "game/UI/Views/CarEventView.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace Tarvik::UI
{

// Only the handlers are registered here. They can be reached before Setup has stored its pointers,
// which is why the play and settings handlers test those for null.
void MenuScreen::Awake()
{
    if (Engine::UI::Button* button = links.playButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { PlayButtonOnClick(); });
    }
    if (Engine::UI::Button* button = links.settingButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { SettingButtonOnClick(); });
    }
    if (Engine::UI::Button* button = links.storeButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OpenStoreOnClick(); });
    }
}

void MenuScreen::Update()
{
    // Without an input service in the scene the swipe detector gets no samples, and the rest of
    // the menu is unaffected.
    if (const Engine::Input* input = GetScene().GetService<Engine::Input>())
    {
        swipeDetector.Update(*input, GetTime().TimeSinceStart());
    }
}

void MenuScreen::OnEnable()
{
    BaseScreen::OnEnable();
    // This subscription needs nothing from Setup because the event belongs to the screen itself,
    // so enabling alone restores it.
    storeOpenSubscription =
        Engine::Subscription<bool>(onStoreOpen, [this](bool isOpen) { OnStoreOpen(isOpen); });
}

void MenuScreen::OnDisable()
{
    BaseScreen::OnDisable();
    softMoneySubscription.Reset();
    playerGotSomeBoosterSubscription.Reset();
    storeOpenSubscription.Reset();
    // The buttons themselves stay in rewardBoostersButtons; only their click subscriptions go, and
    // SetupRewardBoosterButtons connects them again.
    rewardButtonClicks.clear();
}

void MenuScreen::Setup(Core::IMeta& flow, const Configuration::GameConfig& config,
                       Core::MoveAroundCamera* camera, const Configuration::LevelInfo& currentBlockInfo,
                       const Configuration::LevelInfo& nextBlockInfo, Model::Player& profile)
{
    // The pointers are stored before anything else because the setup steps below dereference them
    // without a test.
    meta = &flow;
    gameConfig = &config;
    storeCamera = camera;
    player = &profile;
    if (TotalCoins* coins = links.totalCoins.Get())
    {
        coins->Setup(*meta, gameConfig->UIConfig());
        // The opening balance is set directly; only later changes go through
        // PlayerOnSoftMoneyChanged, with its recount and bounce.
        coins->SetCoinsAmount(player->SoftMoney());
    }
    SetupStoreView();
    if (LevelsView* levels = links.levelsView.Get())
    {
        levels->Setup(*meta);
    }
    softMoneySubscription = Engine::Subscription<std::int32_t>(
        player->OnSoftMoneyChanged, [this](std::int32_t value) { PlayerOnSoftMoneyChanged(value); });
    ShowRateUsIfNeeded();
    SetupRewardBoosterButtons();
    SetupLevelsView(currentBlockInfo.LevelIcon, nextBlockInfo.LevelIcon);
    SetupCarEvent();
}

const Configuration::GameFieldConfig& MenuScreen::GameFieldConfig() const
{
    // A call before Setup is reported as a logic_error instead of dereferencing a null pointer;
    // SetupLevelsView reads the block length through this method.
    if (gameConfig == nullptr)
    {
        throw std::logic_error("MenuScreen: GameFieldConfig before Setup");
    }
    return gameConfig->GameFieldConfig();
}

const Configuration::CarsConfig& MenuScreen::CarsConfig() const
{
    if (gameConfig == nullptr)
    {
        throw std::logic_error("MenuScreen: CarsConfig before Setup");
    }
    return gameConfig->CarsConfig();
}

void MenuScreen::PlayButtonOnClick()
{
    const StoreView* store = links.storeView.Get();
    // Either sign of an open store blocks the start: storeOpen follows the store's event, while
    // IsStoreOpen asks the store directly. Both are needed to be false, and a menu without a store
    // relies on the flag alone.
    if (!storeOpen && !(store && store->IsStoreOpen()) && meta != nullptr)
    {
        // The callback captures the flow pointer rather than this, so it does not depend on the
        // screen still existing when the connection check finishes.
        Core::IMeta* flow = meta;
        Core::Pinger::InvokeOrShowNoInternetPopup([flow] { flow->StartGame(); });
    }
    // The click sounds even when the match was not started, since it sits outside the test above.
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

StoreView* MenuScreen::Store() const
{
    return links.storeView.Get();
}

void MenuScreen::OpenStoreOnClick()
{
    if (StoreView* store = links.storeView.Get())
    {
        // The other menu parts are not hidden here; that happens in OnStoreOpen once the store
        // raises its event.
        store->OpenStore(true);
    }
}

void MenuScreen::SettingButtonOnClick()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    auto* controller = Common::ScreenController::Instance();
    // All three are tested before the popup is shown, so a popup never appears without the flow
    // and configuration its Setup needs.
    if (controller == nullptr || meta == nullptr || gameConfig == nullptr)
    {
        spdlog::error("[Menu] The settings popup needs the screen controller and a set-up menu.");
        return;
    }
    controller->ShowPopup<SettingsPopup>().Setup(*meta, gameConfig->UIConfig(), meta->Sound());
}

void MenuScreen::OnStoreOpen(bool isOpen)
{
    storeOpen = isOpen;
    Common::SetLinkedActive(links.tapToPlayHintLabel.Get(), !isOpen);
    Common::SetLinkedActive(links.storeButton.Object(), !isOpen);
    Common::SetLinkedActive(links.levelsPanel.Get(), !isOpen);
    Common::SetLinkedActive(links.boostersParent.Get(), !isOpen);
    // The portrait store covers these; beside a landscape store they would still show and take taps.
    Common::SetLinkedActive(links.playButton.Object(), !isOpen);
    Common::SetLinkedActive(links.settingButton.Object(), !isOpen);
    Views::CarEventView* carEvent = links.carEventView.Get();
    // The panel of a finished event is left alone; otherwise closing the store would bring back
    // what SetupCarEvent had hidden.
    if (carEvent != nullptr && player != nullptr && !player->CarEventIsFinished)
    {
        carEvent->SetActiveRoot(!isOpen);
    }
}

void MenuScreen::PlayerOnSoftMoneyChanged(std::int32_t value)
{
    if (TotalCoins* coins = links.totalCoins.Get())
    {
        coins->Recount(value);
        coins->Bounce();
    }
}

void MenuScreen::SetupStoreView()
{
    if (StoreView* store = links.storeView.Get())
    {
        // The store receives the screen's own event and swipe detector, so it raises the event
        // OnStoreOpen listens to and reads the swipes Update feeds in. Both are members of this
        // screen and live only as long as it does.
        store->Setup(*meta, *gameConfig, storeCamera, onStoreOpen, &swipeDetector);
    }
}

void MenuScreen::ShowRateUsIfNeeded()
{
    if (!meta->PopUpsManager().IsNeedToShowRateUs())
    {
        return;
    }
    auto* controller = Common::ScreenController::Instance();
    // TryShowPopup reports a missing panel as null, so one test below covers both a missing
    // controller and a missing panel.
    RateUsPanel* panel = controller ? controller->TryShowPopup<RateUsPanel>() : nullptr;
    if (panel == nullptr)
    {
        spdlog::error("[Menu] The rating prompt is due but the scene has no rating panel.");
        return;
    }
    panel->Setup(*meta, gameConfig->UIConfig());
}

void MenuScreen::SetupRewardBoosterButtons()
{
    if (links.boostersParent.Get() == nullptr)
    {
        return;
    }
    // The buttons are created at the first Setup and reused afterwards; creating them each time
    // would add a duplicate set under the parent.
    if (rewardBoostersButtons.empty())
    {
        CreateRewardButtons();
    }
    // The old clicks are cleared before the loop, because a second Setup without a disable in
    // between would otherwise leave two handlers on each button.
    rewardButtonClicks.clear();
    for (const RewardBoosterButtonData& data : rewardBoostersButtons)
    {
        if (Engine::UI::Button* button = data.Button.Get())
        {
            // The handler captures its own copy of the reward, so it does not refer to an element
            // of the vector.
            const Configuration::RewardPickUpData reward = data.RewardPickUpData;
            rewardButtonClicks.emplace_back(button->Click, [this, reward] { GetBoosterOnClick(reward); });
        }
    }
    UpdateButtonsVisibility();
    // A booster received from a reward hides its button at once.
    playerGotSomeBoosterSubscription = Engine::Subscription<>(meta->Match().Events().PlayerGotSomeBooster,
                                                              [this] { UpdateButtonsVisibility(); });
}

void MenuScreen::CreateRewardButtons()
{
    const Configuration::RewardBonusesConfig& rewards = gameConfig->RewardBonusesConfig();
    Engine::SceneObject* parent = links.boostersParent.Get();
    rewardBoostersButtons.reserve(rewards.RewardPickUpsData().size());
    for (const Configuration::RewardPickUpData& entry : rewards.RewardPickUpsData())
    {
        Engine::SceneObject& object = GetScene().Instantiate(rewards.BounceButton(), &parent->GetTransform());
        // The pick-up name is appended to tell the copies apart: an object named "Button" for the
        // pick-up "Gloves" becomes "Button_Gloves".
        object.SetName(object.Name() + "_" + entry.PickUp());
        if (auto* image = object.GetComponent<Engine::UI::Image>())
        {
            image->SetColor(Engine::Color::White());
            image->SetSprite(entry.Sprite());
        }
        // The entry is added even if the copy has no Button component; the click loop and the
        // visibility update both skip a null button. This keeps the list in step with the reward
        // configuration.
        rewardBoostersButtons.push_back({object.GetComponent<Engine::UI::Button>(), entry});
    }
}

void MenuScreen::UpdateButtonsVisibility()
{
    for (const RewardBoosterButtonData& data : rewardBoostersButtons)
    {
        UpdateBoosterButtonVisibility(data);
    }
}

void MenuScreen::UpdateBoosterButtonVisibility(const RewardBoosterButtonData& data)
{
    Engine::UI::Button* button = data.Button.Get();
    if (button == nullptr)
    {
        return;
    }
    const Core::Bonuses::PickUpInfo* info =
        Core::Bonuses::PickUpCatalogue::Find(data.RewardPickUpData.PickUp());
    // A pick-up the catalogue does not know is treated as Coins, which hides its button instead of
    // throwing. A known type outside the three cases throws, so a new booster type needs a case
    // here and in GetBoosterOnClick.
    const Core::PickUpType type = info ? info->pickUpType : Core::PickUpType::Coins;
    bool visible = false;
    switch (type)
    {
    case Core::PickUpType::Coins:
        visible = false;
        break;
    case Core::PickUpType::Rockets:
        visible = meta->PopUpsManager().ShowRocketsRvButton();
        break;
    case Core::PickUpType::Gloves:
        visible = meta->PopUpsManager().ShowGlovesRvButton();
        break;
    default:
        throw std::out_of_range("The type " + std::to_string(static_cast<int>(type)) +
                                " currently is not supported");
    }
    button->GetSceneObject().SetActive(visible);
}

void MenuScreen::GetBoosterOnClick(const Configuration::RewardPickUpData& data)
{
    // The flow pointer and the reward are captured by value, since the callback may run after this
    // method has returned and the caller's reference has ended.
    Core::IMeta* flow = meta;
    Core::Pinger::InvokeOrShowNoInternetPopup(
        [flow, data]
        {
            const Core::Bonuses::PickUpInfo* info = Core::Bonuses::PickUpCatalogue::Find(data.PickUp());
            const Core::PickUpType type = info ? info->pickUpType : Core::PickUpType::Coins;
            // The flag becomes true when the profile's count for this booster is not zero: a
            // GlovesCount of 0 gives false and 2 gives true. It is read when the callback runs,
            // not at the click, so it reflects the profile at that moment.
            bool isShowAdd = false;
            switch (type)
            {
            case Core::PickUpType::Coins:
                isShowAdd = false;
                break;
            case Core::PickUpType::Gloves:
                isShowAdd = flow->Player().GlovesCount != 0;
                break;
            case Core::PickUpType::Rockets:
                isShowAdd = flow->Player().RocketCount != 0;
                break;
            default:
                throw std::out_of_range("Pick Up type " + std::to_string(static_cast<int>(type)) +
                                        " currently is not supported");
            }
            auto* controller = Common::ScreenController::Instance();
            if (controller == nullptr)
            {
                spdlog::error("[Menu] The booster offer needs the screen controller.");
                return;
            }
            BoosterRewardedPopup& popup = controller->ShowPopup<BoosterRewardedPopup>();
            popup.Init(isShowAdd, data);
            popup.Setup(*flow, Model::GamePlace::Menu, nullptr);
        });
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

void MenuScreen::SetupLevelsView(const std::string& currentBlockSprite, const std::string& nextBlockSprite)
{
    if (Engine::UI::Image* image = links.currentLevelImage.Get())
    {
        image->SetSprite(currentBlockSprite);
    }
    if (Engine::UI::Image* image = links.nextLevelImage.Get())
    {
        image->SetSprite(nextBlockSprite);
    }
    const std::int32_t level = player->CurrentLevel;
    const std::int32_t levelsInBlock = GameFieldConfig().MaxLevelsInStage();
    // A menu without markers (a stand-in screen) shows no block progress; one with markers needs them all.
    if (levelsInBlock <= 0 ||
        (!links.levelsImages.empty() && static_cast<std::size_t>(levelsInBlock) > links.levelsImages.size()))
    {
        throw std::invalid_argument("MenuScreen: " + std::to_string(links.levelsImages.size()) +
                                    " level markers for blocks of " + std::to_string(levelsInBlock) +
                                    " levels; the template needs at least one marker per level");
    }
    if (Engine::UI::Text* text = links.currentLevelText.Get())
    {
        // Levels count from 1, so one is taken off before dividing. With 5 levels per block, level
        // 5 gives 4 / 5 + 1 = 1 and level 6 gives 5 / 5 + 1 = 2.
        text->SetContent(std::to_string((level - 1) / levelsInBlock + 1));
    }
    // The zero-based place inside the block: with 5 levels per block, level 7 gives 6 % 5 = 1, the
    // second marker. Marker 0 then counts as reached and markers from 2 on as not reached.
    const std::int32_t current = (level - 1) % levelsInBlock;
    for (std::size_t i = 0; i < links.levelsImages.size(); ++i)
    {
        Engine::UI::Image* marker = links.levelsImages[i].Get();
        if (marker == nullptr)
        {
            // An empty link still uses up its index, so the markers after it keep their level.
            continue;
        }
        const auto index = static_cast<std::int32_t>(i);
        marker->SetColor(index == current  ? colors.nextLevelColor
                         : index < current ? colors.reachedLevelColor
                                           : colors.nonReachedLevelColor);
    }
}

void MenuScreen::SetupCarEvent()
{
    Views::CarEventView* carEvent = links.carEventView.Get();
    if (carEvent == nullptr)
    {
        return;
    }
    // A finished event hides the panel and ends here, so neither the introduction nor the progress
    // runs again for this profile.
    if (player->CarEventIsFinished)
    {
        carEvent->SetActiveRoot(false);
        return;
    }
    const Configuration::CarsConfig& cars = CarsConfig();
    if (!player->CarEventIsStarted)
    {
        // The first menu of the profile: the event is introduced and the panel waits for the popup to close.
        // The flags reach storage with the profile's next save.
        if (auto* controller = Common::ScreenController::Instance())
        {
            // The popup's callback may run after the panel is gone, so it holds a Ref and tests it
            // instead of keeping the raw pointer.
            Engine::Ref<Views::CarEventView> view(carEvent);
            controller->ShowPopup<CarEventInfoPopup>().Setup(cars,
                                                             [view]
                                                             {
                                                                 if (Views::CarEventView* panel = view.Get())
                                                                 {
                                                                     panel->SetActiveRoot(true);
                                                                 }
                                                             });
            carEvent->SetActiveRoot(false);
        }
        // The event starts even when no controller could show the introduction; in that case the
        // panel is not hidden here. Setting the flag keeps later menus from resetting the win
        // count to its starting value.
        player->CarEventIsStarted = true;
        player->EventWinsCount = cars.EventStartingWinsCount();
    }
    // This runs for new and running events alike, so a panel still hidden behind the introduction
    // already holds its progress when it appears.
    carEvent->Setup(cars, [this](const std::string& name) { OnEventCompleteOpenStore(name); });
    carEvent->Progress(player->EventWinsCount);
    // Reaching the goal is enough, it need not be hit exactly: with a goal of 10, both 10 and 12
    // wins offer the reward, 9 do not.
    if (player->EventWinsCount >= cars.EventWinsCount())
    {
        carEvent->SetActiveRewardButton(true);
    }
}

void MenuScreen::OnEventCompleteOpenStore(const std::string& name)
{
    if (StoreView* store = links.storeView.Get())
    {
        // With a store present the profile is not touched here; the store takes over with the
        // car's name.
        store->ShowEventCar(name);
        return;
    }
    // A menu without a store hands the car out itself: the event ends, the car is owned and driven from
    // the next match.
    player->CarEventIsFinished = true;
    player->AddCarSkin(name);
    player->Skin = name;
    // Saving comes last so that the finished flag, the owned car and the chosen skin are stored
    // together.
    player->Save();
}

} // namespace Tarvik::UI
