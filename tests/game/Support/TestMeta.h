#pragma once
// A stand-in for the application flow, shared by the fixtures that drive the field, the cars or a match
// without the application around them.

#include "game/Configuration/RewardPickUpData.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Model/Player.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvik::Core::Testing
{

/// The flow as the game's parts see it in tests: the player profile, the session's matches, a fixed spawn
/// share, and a record of the match ends and the flow calls it is asked for; there is no match controller
/// behind it, and a sound switch or popup manager only when a test hands one in.
class TestMeta : public IMeta
{
public:
    /// One FinishGame call.
    struct Finish
    {
        std::int32_t place;
        bool usedGloves;
        bool usedRockets;
        float levelTime; ///< seconds
    };

    /// Sets the share of the field on which bots aim to stay.
    explicit TestMeta(float targetSpawnFieldPercent = 1.0f) : targetSpawnFieldPercent(targetSpawnFieldPercent)
    {
    }

    /// The profile the game reads and changes.
    Model::Player player;
    /// The match ends reported, in order.
    std::vector<Finish> finishes;
    /// What SessionMatchesCount answers.
    std::int32_t sessionMatches = 0;
    /// The flow calls made, by name, in order ("StartGame", "StartGameAfterTutorial", "FinishGame",
    /// "GoToMenu").
    std::vector<std::string> calls;
    /// What Sound answers; null for none.
    SoundSettings* sound = nullptr;
    /// What PopUpsManager answers; null for none.
    Core::PopUpsManager* popUps = nullptr;
    /// What Match answers; null for none.
    Core::IGame* match = nullptr;
    /// The boosters handed out through GivePlayerSomeBooster, by pickup template name, in order.
    std::vector<std::string> boostersGiven;

    Model::Player& Player() override { return player; }
    Core::Game& Game() override { throw std::logic_error("the test flow has no match controller"); }
    Core::IGame& Match() override
    {
        if (match == nullptr)
        {
            throw std::logic_error("the test flow has no match");
        }
        return *match;
    }
    SoundSettings& Sound() override
    {
        if (sound == nullptr)
        {
            throw std::logic_error("the test flow has no sound switch");
        }
        return *sound;
    }
    Core::PopUpsManager& PopUpsManager() override
    {
        if (popUps == nullptr)
        {
            throw std::logic_error("the test flow has no popups");
        }
        return *popUps;
    }
    std::int32_t SessionMatchesCount() const override { return sessionMatches; }
    void StartGame() override { calls.push_back("StartGame"); }
    void StartGameAfterTutorial() override { calls.push_back("StartGameAfterTutorial"); }
    void FinishGame(std::int32_t place, bool usedGloves, bool usedRockets, float levelTime) override
    {
        finishes.push_back({place, usedGloves, usedRockets, levelTime});
        calls.push_back("FinishGame");
    }
    void GoToMenu() override { calls.push_back("GoToMenu"); }
    void GivePlayerSomeBooster(const Configuration::RewardPickUpData& data, Model::GamePlace) override
    {
        boostersGiven.push_back(data.PickUp());
    }
    float GetTargetSpawnFieldPercent(const Configuration::GameConfig&, std::int32_t) override
    {
        return targetSpawnFieldPercent;
    }
    std::int32_t AddSoftMoney(std::int32_t value) override
    {
        player.SetSoftMoney(player.SoftMoney() + value);
        return player.SoftMoney();
    }
    void LoadPreviousLevel() override { calls.push_back("LoadPreviousLevel"); }
    void LoadNextLevel() override { calls.push_back("LoadNextLevel"); }

private:
    float targetSpawnFieldPercent;
};

} // namespace Tarvik::Core::Testing
