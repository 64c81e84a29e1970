#pragma once
// The match screen: turns the joystick into steering (when the match reads the player's input, once per
// physics step) and taps into jumps for the match controller, and keeps a name label for every bot still in
// the match.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Engine
{
class SceneObject;
}
namespace Tarvik::Configuration
{
class GameConfig;
}
namespace Tarvik::Core
{
class IGame;
class IMeta;
class Joystick;
} // namespace Tarvik::Core

namespace Tarvik::UI
{

class PickUpHints;

/// What the scene sets (template kind "GameScreen").
struct GameScreenLinks
{
    Engine::Ref<Engine::SceneObject> namesContainerTransform; ///< parent of the bot name labels
    Common::ObjectLink<Core::Joystick> joystick;              ///< the touch control
    std::string playerNamePrefab;                             ///< label template, a Text on itself or a child
};

/// The backing panel of the racers list (set by the "GameScreen" template too); every part is optional.
struct RacersPanelLinks
{
    Engine::Ref<Engine::SceneObject> racersPanel;  ///< the list's backing, grown to its rows; or null
    Engine::Ref<Engine::SceneObject> carsLeftText; ///< a Text showing how many cars are still in; or null
    std::string carsLeftFormat = "{0}";            ///< the count's text, {0} standing for the number
    float racersPanelBaseHeight = 0;               ///< the panel without rows (title, padding), canvas units
    float racersPanelRowHeight = 0;                ///< what each bot's row adds, canvas units
};

class GameScreen : public Common::BaseScreen
{
public:
    /// A match screen on the objects the template named.
    explicit GameScreen(GameScreenLinks links, RacersPanelLinks panel = {});
    ~GameScreen() override;

    /// Keeps the flow, the configuration and the match (all outlive the screen), listens for bots falling
    /// out and for the match reading the player's input, shows the match's pickup hints from now on and
    /// builds one label per bot of the roster.
    void Setup(Core::IMeta& meta, const Configuration::GameConfig& config, Core::IGame& game);

    /// The label objects of the bots still in the match, by bot name.
    const std::map<std::string, Engine::Ref<Engine::SceneObject>>& BotNames() const { return botNames; }
    /// The cars still in the match as the list's title shows them: the bots, and the player's car while
    /// its match runs or is about to.
    std::int32_t CarsLeft() const;

protected:
    /// Creation: the screen's rectangle fits the display's safe area.
    void Awake() override;
    /// The base enable step, fits the safe area again (the window may have changed), then listens to the
    /// joystick's taps.
    void OnEnable() override;
    /// Stops listening to the joystick and to the match.
    void OnDisable() override;

private:
    /// The match reads the player's input: while the joystick's object is active and pressed, its drag
    /// steers the player's car; otherwise this screen does not steer.
    void OnReadPlayerInput();
    void OnTap();
    void OnBotFallOut(const std::string& botName);
    void ClearNames();
    void AddBotLabel(const std::string& botName);
    /// The count beside the list's title and the panel's height follow the bots still in.
    void RefreshRacersPanel();

    GameScreenLinks links;
    RacersPanelLinks panel;
    Core::IMeta* meta = nullptr;
    const Configuration::GameConfig* config = nullptr;
    Core::IGame* game = nullptr;
    std::map<std::string, Engine::Ref<Engine::SceneObject>> botNames;
    Engine::Subscription<> tapSubscription;
    Engine::Subscription<const std::string&> botFallOutSubscription;
    Engine::Subscription<std::int32_t> matchFinishedSubscription;
    bool playerOut = false;
    std::unique_ptr<PickUpHints> pickUpHints; ///< the hints of the match shown, kept between its matches
    const Core::IGame* pickUpHintsGame = nullptr;
    Engine::Subscription<> readPlayerInputSubscription;
};

} // namespace Tarvik::UI
