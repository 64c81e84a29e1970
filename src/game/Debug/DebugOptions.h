#pragma once
// The option sheet of the testers' debug panel. The app's wiring hands it the profile, the configuration
// and the flow at start-up (Setup); its entries change the coins and the level (saved at once), wipe the
// settings store, and hide or show the interface. Every write raises both property-changed events, also a
// write its rules turned down, so a panel showing the value refreshes either way.

#include "engine/core/Event.h"
#include "engine/debugui/DebugOptionRegistry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvik::Configuration
{
class GameConfig;
}
namespace Tarvik::Core
{
class Game;
class IMeta;
} // namespace Tarvik::Core
namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::Debug
{

class DebugOptions : public Engine::IDebugOptionSheet, public Engine::INotifyPropertyChanged
{
public:
    /// Heading of the sheet on the panel.
    static constexpr const char* TITLE = "Player";
    /// Lowest level the Level entry sets; lower values become this one.
    static constexpr std::int32_t MIN_LEVEL = 1;
    /// Quick buttons of the coins entry, coins added (negative: taken).
    static constexpr std::int32_t COIN_STEPS[] = {-100, 100, 1000};
    /// Quick buttons of the level entry, levels added.
    static constexpr std::int32_t LEVEL_STEPS[] = {-1, 1, 10};

    DebugOptions() = default;
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    /// The one sheet of the run: the one the app's wiring installed (Engine::Installed<DebugOptions>).
    static DebugOptions& Current();
    /// Runs once when the application loads, before the scene: lists Current with the panel's registry.
    static void OnStartup(Engine::DebugOptionRegistry& registry);

    /// Called by the app's wiring once the flow has loaded the profile; the sheet keeps all three until
    /// Reset.
    void Setup(Model::Player& player, const Configuration::GameConfig& config, Core::IMeta& meta);
    /// Accepts the match controller; nothing on the sheet needs it.
    void SetupGame(Core::Game& game);
    /// Forgets what Setup gave (the flow that gave it is going away).
    void Reset();

    /// The profile given at set-up, or null.
    Model::Player* Player() const { return player; }
    /// The configuration given at set-up, or null.
    const Configuration::GameConfig* Config() const { return config; }
    /// The application flow given at set-up, or null.
    Core::IMeta* Meta() const { return meta; }

    /// The player's coin balance (0 before Setup).
    std::int32_t SoftMoney() const;
    /// Sets the balance (through the profile's setter, so the coin counters follow) and saves, when
    /// value >= 0; a negative value changes nothing. Raises the events with "SoftMoney" either way.
    void SetSoftMoney(std::int32_t value);
    /// The player's current level (0 before Setup).
    std::int32_t Level() const;
    /// Sets the level, values below 2 becoming 1, and saves; raises the events with "Level". The menu
    /// shows the new level's block after its next return.
    void SetLevel(std::int32_t value);
    /// Deletes every key of the settings store (profile and remote configuration). The running game
    /// keeps its loaded profile, and its next save writes it back.
    void ResetSave();
    /// Switches the interface camera's scene object on or off, which shows or hides every screen.
    void ToggleUI();

    /// Raised after a property write with the sheet and the property's name.
    Engine::Event<DebugOptions&, const std::string&> PropertyChanged;
    /// The standard notification of the same writes.
    Engine::Event<Engine::INotifyPropertyChanged&, const Engine::PropertyChangedEventArgs&>&
    PropertyChangedNotification() override
    {
        return propertyChangedNotification;
    }
    /// Raises both events with the property's name.
    void OnPropertyChanged(const std::string& propertyName);

    /// The heading of the sheet.
    std::string Title() const override { return TITLE; }
    /// Coins, level, reset save and toggle interface; empty before Setup.
    std::vector<Engine::DebugOption> Options() override;

private:
    /// Applies the setter and saves when value >= 0, then raises the events whatever happened.
    void SetPlayerValueAboveZero(const std::function<void(std::int32_t)>& setter, std::int32_t value,
                                 const std::string& propertyName);

    Model::Player* player = nullptr;
    const Configuration::GameConfig* config = nullptr;
    Core::IMeta* meta = nullptr;
    Engine::Event<Engine::INotifyPropertyChanged&, const Engine::PropertyChangedEventArgs&>
        propertyChangedNotification;
};

} // namespace Tarvik::Debug
