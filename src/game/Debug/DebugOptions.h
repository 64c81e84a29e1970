#pragma once
// The option sheet of the testers' debug panel: it is handed the profile, the configuration and the flow
// at start-up; the panel's entries (coins, level, wiping the save, hiding the interface) act on them.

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
    /// The one sheet of the run.
    static DebugOptions& Current();

    /// Called by the application flow at start-up; the sheet keeps all three until Reset.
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
