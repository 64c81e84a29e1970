#pragma once
// What the rest of the game sees of the application flow.

#include "game/Model/GamePlace.h"

#include <cstdint>

namespace Tarvik::Model
{
class Player;
}
namespace Tarvik::Configuration
{
class GameConfig;
class RewardPickUpData;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{

class Game;
class IGame;
class SoundSettings;
class PopUpsManager;

class IMeta
{
public:
    virtual ~IMeta() = default;

    /// The loaded player profile.
    virtual Model::Player& Player() = 0;
    /// The match controller.
    virtual Core::Game& Game() = 0;
    /// The same match as the interface sees it.
    virtual IGame& Match() = 0;
    /// The sound switch.
    virtual SoundSettings& Sound() = 0;
    /// Pre-match popups and the rating decision.
    virtual Core::PopUpsManager& PopUpsManager() = 0;
    /// Matches started since the application was launched.
    virtual std::int32_t SessionMatchesCount() const = 0;

    /// The menu's play button, after the connection check.
    virtual void StartGame() = 0;
    /// The tutorial screen, when it closes.
    virtual void StartGameAfterTutorial() = 0;
    /// The match controller, when the player's match ends; levelTime in seconds.
    virtual void FinishGame(std::int32_t place, bool usedGloves, bool usedRockets, float levelTime) = 0;
    /// The final screen's menu button.
    virtual void GoToMenu() = 0;
    /// The reward of a booster video.
    virtual void GivePlayerSomeBooster(const Configuration::RewardPickUpData& data,
                                       Model::GamePlace gamePlace) = 0;
    /// The share of the field on which bots aim to stay, eased in over the first matches.
    virtual float GetTargetSpawnFieldPercent(const Configuration::GameConfig& config,
                                             std::int32_t matchesCount) = 0;
    /// Adds coins without saving; returns the new balance.
    virtual std::int32_t AddSoftMoney(std::int32_t addingCoinsValue) = 0;
    virtual void LoadPreviousLevel() = 0;
    virtual void LoadNextLevel() = 0;
};

} // namespace Tarvik::Core
