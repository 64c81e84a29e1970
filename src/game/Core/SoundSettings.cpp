/*
 * Keeps the master volume and the profile's mute flag in step: the constructor only reads the
 * flag, while Apply writes both.
 */
#include "game/Core/SoundSettings.h"

#include "engine/audio/AudioSystem.h"
#include "game/Model/Player.h"

namespace Tarvik::Core
{

SoundSettings::SoundSettings(Model::Player& player, Engine::AudioSystem* audio) : player(player), audio(audio)
{
    if (audio != nullptr)
    {
        audio->SetMasterVolume(player.MuteSound ? 0.0f : 1.0f);
    }
}

void SoundSettings::On()
{
    Apply(false);
}

void SoundSettings::Off()
{
    Apply(true);
}

void SoundSettings::Apply(bool mute)
{
    if (audio != nullptr)
    {
        audio->SetMasterVolume(mute ? 0.0f : 1.0f);
    }
    // The flag is set before Save so that the new choice is stored.
    player.MuteSound = mute;
    player.Save();
}

} // namespace Tarvik::Core
