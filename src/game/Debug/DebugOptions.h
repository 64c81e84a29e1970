#pragma once
// The option sheet of the testers' debug panel: it is handed the profile, the configuration and the flow
// at start-up by the app's wiring; the panel's entries (coins, level, wiping the save, hiding the interface)
// act on them.

namespace Tarvik::Configuration
{
class GameConfig;
}
namespace Tarvik::Core
{
class IMeta;
}
namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::Debug
{

class DebugOptions
{
public:
    DebugOptions() = default;
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    /// The one sheet of the run: the one the app's wiring installed (Engine::Installed<DebugOptions>).
    static DebugOptions& Current();

    /// Called by the app's wiring once the flow has loaded the profile; the sheet keeps all three until
    /// Reset.
    void Setup(Model::Player& player, const Configuration::GameConfig& config, Core::IMeta& meta);
    /// Forgets what Setup gave (the flow that gave it is going away).
    void Reset();

    /// The profile given at set-up, or null.
    Model::Player* Player() const { return player; }
    /// The configuration given at set-up, or null.
    const Configuration::GameConfig* Config() const { return config; }
    /// The application flow given at set-up, or null.
    Core::IMeta* Meta() const { return meta; }

private:
    Model::Player* player = nullptr;
    const Configuration::GameConfig* config = nullptr;
    Core::IMeta* meta = nullptr;
};

} // namespace Tarvik::Debug
