/*
 * Links the match to its on-screen controls and to the list of racers still in. Setup subscribes
 * to the match's events and builds one label per bot; after that, joystick input flows to the
 * match, and each bot that falls out flows back as a removed label and a refreshed panel. The map
 * of labels by bot name is the shared state: it decides which labels exist and how tall the panel
 * is. Taps are followed from each enable, but the match's events only from Setup, and disabling
 * drops both, so a screen that is enabled again needs Setup to follow the match.
 */
#include "game/UI/GameScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common/SceneExtensions.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/CarsManager.h"
#include "game/Core/IGame.h"
#include "game/Core/Joystick.h"
#include "game/UI/PickUpHints.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace Tarvik::UI
{

GameScreen::GameScreen(GameScreenLinks screenLinks, RacersPanelLinks panelLinks)
    : links(std::move(screenLinks)), panel(std::move(panelLinks))
{
}

// Defined here because PickUpHints is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
GameScreen::~GameScreen() = default;

void GameScreen::Awake()
{
    if (Engine::UI::RectTransform* rect = RectTransform())
    {
        Tarvik::Common::SceneExtensions::ApplySafeArea(*rect);
    }
}

void GameScreen::OnEnable()
{
    BaseScreen::OnEnable();
    // The window may have been turned or resized since the screen was made (a phone rotated, a browser
    // window dragged): each showing fits the safe area the display has now.
    if (Engine::UI::RectTransform* rect = RectTransform())
    {
        Tarvik::Common::SceneExtensions::ApplySafeArea(*rect);
    }
    if (Core::Joystick* joystick = links.joystick.Get())
    {
        tapSubscription = Engine::Subscription<>(joystick->Tap, [this] { OnTap(); });
    }
}

void GameScreen::OnDisable()
{
    BaseScreen::OnDisable();
    tapSubscription.Reset();
    botFallOutSubscription.Reset();
    matchFinishedSubscription.Reset();
    readPlayerInputSubscription.Reset();
}

void GameScreen::Setup(Core::IMeta& flow, const Configuration::GameConfig& gameConfig, Core::IGame& match)
{
    meta = &flow;
    config = &gameConfig;
    game = &match;
    botFallOutSubscription = Engine::Subscription<const std::string&>(
        game->Events().BotFallOut, [this](const std::string& botName) { OnBotFallOut(botName); });
    playerOut = false;
    matchFinishedSubscription = Engine::Subscription<std::int32_t>(game->Events().MatchFinished,
                                                                   [this](std::int32_t place)
                                                                   {
                                                                       // Place 1 leaves the player's car in the count, and
                                                                       // any later place takes it out. With 3 bots left and
                                                                       // the player in place 4, the panel shows 3 instead
                                                                       // of 4.
                                                                       playerOut = place > 1;
                                                                       RefreshRacersPanel();
                                                                   });
    // Matches are told apart by the address of the game object, so another Setup with the same one
    // keeps the existing hints.
    if (!pickUpHints || pickUpHintsGame != game)
    {
        pickUpHints = std::make_unique<PickUpHints>(GetScene(), *game, config->HitsViewConfig());
        pickUpHintsGame = game;
    }
    readPlayerInputSubscription =
        Engine::Subscription<>(game->ReadPlayerInput, [this] { OnReadPlayerInput(); });
    // Labels of an earlier Setup must go first, or AddBotLabel would throw on the first bot name
    // that comes back.
    ClearNames();
    Core::CarsManager& roster = game->CarsManager();
    for (std::int32_t i = 0; i < roster.BotsCount(); ++i)
    {
        AddBotLabel(roster.GetBot(i).BotName());
    }
    // Comes after the labels are built, since the panel's height is taken from their number.
    RefreshRacersPanel();
}

std::int32_t GameScreen::CarsLeft() const
{
    if (game == nullptr)
    {
        return 0;
    }
    return game->CarsManager().BotsCount() + (playerOut ? 0 : 1);
}

// The two parts have different sources: the number comes from the match's roster, the height from
// the label map. Callers therefore change the map or playerOut first and refresh afterwards.
void GameScreen::RefreshRacersPanel()
{
    if (Engine::SceneObject* countObject = panel.carsLeftText.Get())
    {
        if (auto* text = countObject->GetComponent<Engine::UI::Text>())
        {
            std::string content = panel.carsLeftFormat;
            // Only the first {0} is replaced, and a format without one is shown unchanged. "Left:
            // {0}" with 5 cars becomes "Left: 5".
            if (const std::size_t at = content.find("{0}"); at != std::string::npos)
            {
                content.replace(at, 3, std::to_string(CarsLeft()));
            }
            text->SetContent(std::move(content));
        }
    }
    Engine::SceneObject* panelObject = panel.racersPanel.Get();
    Engine::UI::RectTransform* rect =
        panelObject ? panelObject->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (rect != nullptr && panel.racersPanelRowHeight > 0)
    {
        // The player has no row here, only the bots. With a base of 40, a row height of 30 and 4
        // bots, the panel becomes 40 + 4 * 30 = 160 high and keeps its width.
        const float rows = static_cast<float>(botNames.size());
        rect->SetSizeDelta(
            {rect->SizeDelta().x, panel.racersPanelBaseHeight + rows * panel.racersPanelRowHeight});
    }
}

void GameScreen::AddBotLabel(const std::string& botName)
{
    // Bots are found by name when they fall out, so two with the same name could not be told
    // apart. The check precedes Instantiate, so a refused name leaves no stray label in the scene.
    if (botNames.count(botName) != 0)
    {
        throw std::invalid_argument("GameScreen: the bot name '" + botName + "' is used twice");
    }
    Engine::SceneObject* container = links.namesContainerTransform.Get();
    // Without a linked container the label is placed directly under the screen.
    Engine::SceneObject& label = GetScene().Instantiate(
        links.playerNamePrefab, container ? &container->GetTransform() : &GetTransform());
    if (auto* text = label.GetComponentInChildren<Engine::UI::Text>(true))
    {
        text->SetContent(botName);
    }
    else
    {
        spdlog::error("[UI] The name label template '{}' has no text.", links.playerNamePrefab);
    }
    // A label without text is entered too, so it still counts as a row and is removed when its bot
    // falls out.
    botNames.emplace(botName, Engine::Ref<Engine::SceneObject>(label));
}

void GameScreen::OnReadPlayerInput()
{
    Core::Joystick* joystick = links.joystick.Get();
    if (game == nullptr || joystick == nullptr || !IsActiveAndEnabled() ||
        !joystick->GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // A resting joystick sends nothing: keys or a gamepad may steer meanwhile, and when nobody steers the
    // match itself lets the turn decay.
    if (joystick->IsPressed())
    {
        game->TurnPlayerCar(joystick->Horizontal());
    }
}

void GameScreen::OnTap()
{
    if (game != nullptr)
    {
        game->TapOnScreen();
    }
}

void GameScreen::OnBotFallOut(const std::string& botName)
{
    const auto it = botNames.find(botName);
    // A name that is not in the map is ignored, so a second report for the same bot changes
    // nothing.
    if (it == botNames.end())
    {
        return;
    }
    // The label object may already be gone; its entry is still erased below so that the row count
    // stays right.
    if (Engine::SceneObject* label = it->second.Get())
    {
        label->SetActive(false);
        GetScene().Destroy(*label);
    }
    // Erased before the refresh, so the panel shrinks by this bot's row at once.
    botNames.erase(it);
    RefreshRacersPanel();
}

void GameScreen::ClearNames()
{
    for (const auto& [name, label] : botNames)
    {
        if (Engine::SceneObject* object = label.Get())
        {
            // Hidden now, gone at the end of the frame: the container's layout drops it at once.
            object->SetActive(false);
            GetScene().Destroy(*object);
        }
    }
    botNames.clear();
}

} // namespace Tarvik::UI
