#pragma once
// The global sound switch: mutes or unmutes everything through the listener's master volume and keeps
// the choice in the player profile.

namespace Engine
{
class AudioSystem;
}
namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::Core
{

class SoundSettings
{
public:
    /// Applies the saved switch: master volume 0 when the profile is muted, else 1. audio may be null
    /// (no sound output); the switch is then only kept in the profile.
    SoundSettings(Model::Player& player, Engine::AudioSystem* audio);

    /// Master volume 1, unmuted, profile saved.
    void On();
    /// Master volume 0, muted, profile saved.
    void Off();

private:
    void Apply(bool mute);

    Model::Player& player;
    Engine::AudioSystem* audio;
};

} // namespace Tarvik::Core
