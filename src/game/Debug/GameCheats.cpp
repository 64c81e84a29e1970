/*
 * Turns polled input into calls on the match along two paths. Update handles single key presses
 * once per frame, while OnReadPlayerInput steers from held keys or the stick each time the match
 * raises ReadPlayerInput, which it listens to between OnEnable and OnDisable. Both paths fetch the
 * input service anew and do nothing without one.
 */
#include "game/Debug/GameCheats.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Common/Counters.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Game.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/GamePlay/GameFieldPickupsManager.h"
#include "game/Model/Player.h"

#include <algorithm>

namespace Tarvik::Debug
{
namespace
{

#ifdef NDEBUG
constexpr bool CHEATS_BY_DEFAULT = false;
#else
constexpr bool CHEATS_BY_DEFAULT = true;
#endif

} // namespace

// The match, the flow and the cars configuration are held by reference, so they must outlive this
// component.
GameCheats::GameCheats(Core::Game& game, Core::IMeta& meta, const Configuration::GameConfig& gameConfig)
    : game(game), meta(meta), carsConfig(gameConfig.CarsConfig()), cheatsAllowed(CHEATS_BY_DEFAULT)
{
}

const Engine::Input* GameCheats::GetInput() const
{
    return GetScene().GetService<Engine::Input>();
}

void GameCheats::Update()
{
    CheckForInput();
}

void GameCheats::CheckForInput()
{
    const Engine::Input* input = GetInput();
    if (input == nullptr)
    {
        return;
    }
    if (cheatsAllowed && input->GetKeyDown(Engine::Key::M))
    {
        Model::Player& player = meta.Player();
        player.SetSoftMoney(Tarvik::Common::AddSaturated(player.SoftMoney(), CHEAT_COINS, 0));
    }
    if (cheatsAllowed && input->GetKeyDown(Engine::Key::N))
    {
        NextSkin();
    }
    // Coins and skins are handled above this check, so they also work outside a match; the win and
    // the jump need a running one.
    if (!game.IsPlaying())
    {
        return;
    }
    if (cheatsAllowed && input->GetKeyDown(Engine::Key::W))
    {
        InstantWin();
        // InstantWin has just ended the match, so a jump pressed in the same frame must not reach
        // it.
        return;
    }
    if (input->GetKeyDown(Engine::Key::Space) || input->GetGamepadButtonDown(Engine::GamepadButton::A))
    {
        game.TapOnScreen();
    }
}

float GameCheats::SteeringInput(const Engine::Input& input) const
{
    // Right is tested first, so holding D and A together gives 1, not 0. Held keys also override
    // the stick, whose x is passed on unscaled when no key is down.
    if (input.GetKey(Engine::Key::D) || input.GetKey(Engine::Key::Right))
    {
        return 1.0f;
    }
    if (input.GetKey(Engine::Key::A) || input.GetKey(Engine::Key::Left))
    {
        return -1.0f;
    }
    return input.GamepadStick().x;
}

void GameCheats::OnEnable()
{
    readPlayerInputSubscription =
        Engine::Subscription<>(game.ReadPlayerInput, [this] { OnReadPlayerInput(); });
}

void GameCheats::OnDisable()
{
    readPlayerInputSubscription.Reset();
}

void GameCheats::OnReadPlayerInput()
{
    const Engine::Input* input = GetInput();
    if (input == nullptr || !game.IsPlaying())
    {
        return;
    }
    // Released keys send nothing: the match stops the turn in every step that nobody steers.
    if (const float direction = SteeringInput(*input); direction != 0.0f)
    {
        game.TurnPlayerCar(direction);
    }
}

void GameCheats::NextSkin()
{
    const auto& skins = carsConfig.UsualSkins();
    const std::string& current = meta.Player().Skin;
    const auto it =
        std::find_if(skins.begin(), skins.end(), [&current](const auto& s) { return s.Skin() == current; });
    // A player wearing a skin outside the usual list keeps it. Past this check the list has at
    // least one entry, so the step below is valid.
    if (it == skins.end())
    {
        return;
    }
    // The cycle wraps: with three skins, the one at index 2 is followed by index 0, and a single
    // skin is followed by itself.
    const auto next = std::next(it) == skins.end() ? skins.begin() : std::next(it);
    game.CarsViewManager().SetPlayerSkin(next->Skin());
}

void GameCheats::InstantWin()
{
    game.SetIsPlaying(false);
    Core::Cars::Car* player = game.CarsManager().PlayerCar();
    // The boosters are read before the car is stopped, and a car that is null or not set up
    // reports neither. What counts as used is a booster the car has at this moment.
    const bool ready = player != nullptr && player->IsSetUp();
    const bool usedGloves = ready && player->BoostersHandler().HasGloves();
    const bool usedRockets = ready && player->BoostersHandler().HasRocket();
    // The match's length is the difference of two clock readings: a start at 85 and a win at 130
    // give 45.
    const float levelTime = static_cast<float>(GetTime().TimeSinceStart()) - game.StartLevelTime();
    meta.FinishGame(1, usedGloves, usedRockets, levelTime);
    game.CarsManager().StopPlayerCar();
    game.SpawnEndGameVFX();
    game.FinishGameForBots();
    if (game.GameFieldPickupsManager().Enabled())
    {
        game.GameFieldPickupsManager().Disable();
    }
    // A real win silences the engine when the match ends; a cheated one must not leave it humming.
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->StopEngine();
    }
}

} // namespace Tarvik::Debug
