#include "game/UI/MenuScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/LevelInfo.h"
#include "game/Core/IMeta.h"
#include "game/Core/Pinger.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/Store/StoreView.h"
#include "game/UI/TotalCoins.h"

#include <stdexcept>

namespace Tarvik::UI
{

void MenuScreen::Awake()
{
    if (Engine::UI::Button* button = links.playButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { PlayButtonOnClick(); });
    }
    if (Engine::UI::Button* button = links.storeButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OpenStoreOnClick(); });
    }
}

void MenuScreen::Update()
{
    if (const Engine::Input* input = GetScene().GetService<Engine::Input>())
    {
        swipeDetector.Update(*input, GetTime().TimeSinceStart());
    }
}

void MenuScreen::OnEnable()
{
    BaseScreen::OnEnable();
    storeOpenSubscription =
        Engine::Subscription<bool>(onStoreOpen, [this](bool isOpen) { OnStoreOpen(isOpen); });
}

void MenuScreen::OnDisable()
{
    BaseScreen::OnDisable();
    softMoneySubscription.Reset();
    storeOpenSubscription.Reset();
}

void MenuScreen::Setup(Core::IMeta& flow, const Configuration::GameConfig& config,
                       Core::MoveAroundCamera* camera, const Configuration::LevelInfo& currentBlockInfo,
                       const Configuration::LevelInfo& nextBlockInfo, Model::Player& profile)
{
    meta = &flow;
    gameConfig = &config;
    storeCamera = camera;
    player = &profile;
    if (TotalCoins* coins = links.totalCoins.Get())
    {
        coins->Setup(*meta, gameConfig->UIConfig());
        coins->SetCoinsAmount(player->SoftMoney());
    }
    SetupStoreView();
    softMoneySubscription = Engine::Subscription<std::int32_t>(
        player->OnSoftMoneyChanged, [this](std::int32_t value) { PlayerOnSoftMoneyChanged(value); });
    ShowRateUsIfNeeded();
    SetupRewardBoosterButtons();
    SetupLevelsView(currentBlockInfo.LevelIcon, nextBlockInfo.LevelIcon);
    SetupCarEvent();
}

const Configuration::GameFieldConfig& MenuScreen::GameFieldConfig() const
{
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
    if (!storeOpen && !(store && store->IsStoreOpen()) && meta != nullptr)
    {
        Core::IMeta* flow = meta;
        Core::Pinger::InvokeOrShowNoInternetPopup([flow] { flow->StartGame(); });
    }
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
        store->OpenStore(true);
    }
}

void MenuScreen::OnStoreOpen(bool isOpen)
{
    storeOpen = isOpen;
    Common::SetLinkedActive(links.tapToPlayHintLabel.Get(), !isOpen);
    Common::SetLinkedActive(links.storeButton.Object(), !isOpen);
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
        store->Setup(*meta, *gameConfig, storeCamera, onStoreOpen, &swipeDetector);
    }
}

void MenuScreen::ShowRateUsIfNeeded()
{
    // The rating popup is shown here when the popup manager says it is due, once that popup exists.
}

void MenuScreen::SetupRewardBoosterButtons()
{
    // The booster reward buttons are built (or rewired) here and their visibility follows the boosters the
    // match controller hands out, once the reward popups exist.
}

void MenuScreen::SetupLevelsView(const std::string& /*currentBlockSprite*/,
                                 const std::string& /*nextBlockSprite*/)
{
    // The level block pictures, the block number and the level markers are filled here once the level view
    // is part of the menu.
}

void MenuScreen::SetupCarEvent()
{
    // The car event panel and its introduction popup are handled here once the car event view exists.
}

} // namespace Tarvik::UI
