/*
 * Supplies the debug panel with rows for coins, level, wiping the save and toggling the interface.
 * Setup lends it the profile, configuration and flow, and Reset drops them; without a profile the
 * getters return 0, the setters write nothing and the row list is empty. Both value setters pass
 * through one helper that writes, saves and then raises the events.
 */
#include "game/Debug/DebugOptions.h"

#include "engine/core/Installed.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "game/Common/Prefs.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::Debug
{

DebugOptions& DebugOptions::Current()
{
    return Engine::Installed<DebugOptions>::Require();
}

void DebugOptions::OnStartup(Engine::DebugOptionRegistry& registry)
{
    registry.Register(Current());
}

void DebugOptions::Setup(Model::Player& value, const Configuration::GameConfig& configValue,
                         Core::IMeta& metaValue)
{
    // Only addresses are kept, so the three objects must stay alive until Reset is called.
    player = &value;
    config = &configValue;
    meta = &metaValue;
}

void DebugOptions::SetupGame(Core::Game&) {}

void DebugOptions::Reset()
{
    player = nullptr;
    config = nullptr;
    meta = nullptr;
}

std::int32_t DebugOptions::SoftMoney() const
{
    return player ? player->SoftMoney() : 0;
}

void DebugOptions::SetSoftMoney(std::int32_t value)
{
    // The lambda uses player unchecked; the helper calls it only after its own null test.
    SetPlayerValueAboveZero([this](std::int32_t v) { player->SetSoftMoney(v); }, value, "SoftMoney");
}

std::int32_t DebugOptions::Level() const
{
    return player ? player->CurrentLevel : 0;
}

void DebugOptions::SetLevel(std::int32_t value)
{
    // Values of 1 and below, such as 0 or -5, all become 1, while 2 stays 2. The helper's test for
    // negative values therefore never refuses a level.
    const std::int32_t level = value < MIN_LEVEL + 1 ? MIN_LEVEL : value;
    SetPlayerValueAboveZero([this](std::int32_t v) { player->CurrentLevel = v; }, level, "Level");
}

void DebugOptions::SetPlayerValueAboveZero(const std::function<void(std::int32_t)>& setter,
                                           std::int32_t value, const std::string& propertyName)
{
    // Before Setup there is no profile to write; the change is still announced, as for a refused value.
    if (value >= 0 && player != nullptr)
    {
        // Zero gets here too, so the balance can be emptied. The write comes before Save so that
        // the stored profile holds the new value.
        setter(value);
        player->Save();
    }
    OnPropertyChanged(propertyName);
}

void DebugOptions::ResetSave()
{
    if (!Common::Prefs::DeleteAll())
    {
        spdlog::error("[Debug] no settings store to reset");
        return;
    }
    spdlog::info("[Debug] every saved key was deleted; the running profile is written back at its next save");
}

void DebugOptions::ToggleUI()
{
    UI::Common::ScreenController* screens = UI::Common::ScreenController::Instance();
    Engine::Camera* camera = screens ? screens->UICamera() : nullptr;
    if (camera == nullptr)
    {
        spdlog::warn("[Debug] no interface camera to switch");
        return;
    }
    Engine::SceneObject& object = camera->GetSceneObject();
    object.SetActive(!object.ActiveSelf());
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName)
{
    // Raised after the write, so a listener that reads the value back gets the current one;
    // PropertyChanged listeners run before those of the standard notification.
    PropertyChanged.Raise(*this, propertyName);
    propertyChangedNotification.Raise(*this, Engine::PropertyChangedEventArgs{propertyName});
}

std::vector<Engine::DebugOption> DebugOptions::Options()
{
    if (player == nullptr)
    {
        return {};
    }
    std::vector<Engine::DebugOption> options;
    Engine::DebugOption coins;
    coins.name = "SoftMoney";
    coins.label = "Coins";
    coins.kind = Engine::DebugOptionKind::Integer;
    // The callbacks look at player when they are called, so a row still held after Reset reads 0
    // and writes nothing.
    coins.get = [this] { return SoftMoney(); };
    coins.set = [this](int v) { SetSoftMoney(v); };
    // The panel adds a step to the current value and passes the sum to set: with 50 coins, -100
    // gives -50, which is refused, and the balance stays 50.
    coins.steps.assign(std::begin(COIN_STEPS), std::end(COIN_STEPS));
    coins.hint = "Saved at once; a negative amount is turned down.";
    options.push_back(std::move(coins));

    Engine::DebugOption level;
    level.name = "Level";
    level.label = "Level";
    level.kind = Engine::DebugOptionKind::Integer;
    level.get = [this] { return Level(); };
    level.set = [this](int v) { SetLevel(v); };
    // At level 1 the -1 button passes 0, which SetLevel turns back into 1.
    level.steps.assign(std::begin(LEVEL_STEPS), std::end(LEVEL_STEPS));
    level.hint = "Saved at once; the menu shows it after its next return.";
    options.push_back(std::move(level));

    Engine::DebugOption reset;
    reset.name = "ResetSave";
    reset.label = "Reset save";
    // Only invoke is supplied, with no get or set; the panel calls it for options whose kind is
    // not Integer.
    reset.invoke = [this] { ResetSave(); };
    reset.tone = Engine::DebugOptionTone::Destructive;
    reset.hint = "Deletes every saved key; this run's profile comes back at its next save.";
    options.push_back(std::move(reset));

    Engine::DebugOption toggle;
    toggle.name = "ToggleUI";
    toggle.label = "Toggle UI";
    toggle.invoke = [this] { ToggleUI(); };
    toggle.hint = "Hides or shows every screen and popup.";
    options.push_back(std::move(toggle));
    return options;
}

} // namespace Tarvik::Debug
