#include "game/Core/MusicPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Installed.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Meta.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundService.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::Core
{
namespace
{

/// Moves value towards target by at most step.
float Towards(float value, float target, float step)
{
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

/// The share of a fade or duck done in dt seconds of a change lasting `seconds` (at once for 0).
float Rate(float dt, float seconds)
{
    return seconds > 0 ? dt / seconds : 1.0f;
}

} // namespace

void MusicPlayer::SetMusicFolder(std::filesystem::path folder)
{
    Engine::Installed<SoundService>::Require().musicFolder = std::move(folder);
}

const std::filesystem::path& MusicPlayer::MusicFolder()
{
    return Engine::Installed<SoundService>::Require().musicFolder;
}

MusicPlayer::MusicPlayer(MusicPlayerFields settings) : settings(std::move(settings)) {}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Follow(Meta& meta)
{
    flow = Engine::Ref<Meta>(&meta);
}

void MusicPlayer::Play(const std::string& music)
{
    wanted = music;
}

std::string MusicPlayer::MusicFor(const Meta& meta) const
{
    if (meta.GamePlace() == Model::GamePlace::Menu && !settings.menuMusic.empty())
    {
        return settings.menuMusic;
    }
    if (settings.levelMusic.empty() || !meta.IsStarted())
    {
        return settings.menuMusic;
    }
    const auto& levels = meta.GameFieldConfig().Levels();
    const auto block = static_cast<std::size_t>(&meta.CurrentLevelBlock() - levels.data());
    return settings.levelMusic[block % settings.levelMusic.size()];
}

float MusicPlayer::CurrentVolume() const
{
    return stream ? stream->Volume() : 0.0f;
}

bool MusicPlayer::VoiceSounds() const
{
    const SoundManager* sound = SoundManager::Instance();
    return sound != nullptr && sound->VoicePlaying();
}

void MusicPlayer::Switch()
{
    stream.reset();
    playing.clear();
    fade = 0;
    auto* audio = GetScene().GetService<Engine::AudioSystem>();
    if (wanted.empty() || audio == nullptr || broken.contains(wanted))
    {
        return;
    }
    const std::filesystem::path file = MusicFolder() / (wanted + ".ogg");
    try
    {
        stream = audio->OpenStream(file);
    }
    catch (const std::exception& e)
    {
        // Music is content a build may lack; the game goes on without it, and says so once.
        spdlog::error("[Sound] {}; the music '{}' stays silent.", e.what(), wanted);
        broken.insert(wanted);
        return;
    }
    playing = wanted;
    stream->SetLoop(true);
    stream->SetVolume(0);
    if (!Held())
    {
        stream->Play();
    }
}

void MusicPlayer::Update()
{
    const float dt = GetTime().UnscaledDeltaTime();
    if (Meta* meta = flow.Get(); meta != nullptr && meta->IsStarted())
    {
        wanted = MusicFor(*meta);
    }
    if (wanted != playing && !(broken.contains(wanted) && playing.empty()))
    {
        // The old loop fades out first; the new one starts from silence once it is gone.
        fade = Towards(fade, 0, Rate(dt, settings.fadeTime));
        if (fade <= 0 || !stream)
        {
            Switch();
        }
    }
    else
    {
        fade = Towards(fade, 1, Rate(dt, settings.fadeTime));
    }
    duck = Towards(duck, VoiceSounds() ? settings.duckVolume : 1.0f, Rate(dt, settings.duckTime));
    if (stream)
    {
        stream->SetVolume(settings.volume * fade * duck);
    }
}

void MusicPlayer::OnApplicationPause(bool paused)
{
    inBackground = paused;
    ApplyHold();
}

void MusicPlayer::Awake()
{
    if (Engine::Installed<AdsSystems::AdvertisementService>::Get() == nullptr)
    {
        return;
    }
    rewardedSubscription = Engine::Subscription<AdsSystems::AdsStatus>(
        AdsSystems::Advertisement::OnRewardedVideo,
        [this](AdsSystems::AdsStatus status) { OnFullScreenAd(status); });
    interstitialSubscription = Engine::Subscription<AdsSystems::AdsStatus>(
        AdsSystems::Advertisement::OnInterstitial,
        [this](AdsSystems::AdsStatus status) { OnFullScreenAd(status); });
}

void MusicPlayer::OnFullScreenAd(AdsSystems::AdsStatus status)
{
    // An ad holds the music from its display to its close; a watched video still covers the game until
    // it is closed, and a tapped interstitial stays on screen too.
    if (status == AdsSystems::AdsStatus::Started)
    {
        adCovering = true;
    }
    else if (status == AdsSystems::AdsStatus::Canceled || status == AdsSystems::AdsStatus::FailedToStart)
    {
        adCovering = false;
    }
    ApplyHold();
}

void MusicPlayer::ApplyHold()
{
    if (!stream)
    {
        return;
    }
    if (Held())
    {
        stream->Pause();
    }
    else
    {
        stream->Play();
    }
}

void MusicPlayer::OnDestroy()
{
    stream.reset();
}

} // namespace Tarvik::Core
