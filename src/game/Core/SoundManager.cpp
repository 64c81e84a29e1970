/*
 * Loads the scene's clips on waking and routes them to three kinds of player: a growing pool for
 * effects, one player for win voices and one looping player for the engine. Awake has to run
 * before the engine and voice calls, because it creates the players they dereference without a
 * check. Effects and win voices are dropped while the sound is off, but the engine loop is started
 * regardless. A clip's gain is looked up by name just before an effect or voice is played.
 */
#include "game/Core/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Core/SoundService.h"
#include "game/Core/SoundSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::Core
{

// LoadClip reads the folder for each clip as it loads, so a change after Awake leaves the loaded
// clips as they are.
void SoundManager::SetSoundsFolder(std::filesystem::path folder)
{
    Engine::Installed<SoundService>::Require().soundsFolder = std::move(folder);
}

const std::filesystem::path& SoundManager::SoundsFolder()
{
    return Engine::Installed<SoundService>::Require().soundsFolder;
}

SoundManager::SoundManager(SoundManagerFields settings) : settings(std::move(settings)) {}

SoundManager::Clip SoundManager::LoadClip(const std::string& name)
{
    // Sounds are content that may be missing on a machine or in a build; the game then plays
    // silence rather than refusing to start.
    if (!name.empty())
    {
        const std::filesystem::path file = SoundsFolder() / (name + ".wav");
        // With an error code passed in, a failed lookup counts as a missing file instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::exists(file, error))
        {
            try
            {
                return Engine::AudioClip::LoadWav(file);
            }
            catch (const std::exception& e)
            {
                spdlog::error("[Sound] {}; the clip '{}' plays silence.", e.what(), name);
            }
        }
        else
        {
            spdlog::warn("[Sound] {} is missing; the clip '{}' plays silence.", file.string(), name);
        }
    }
    // Empty samples under the requested name give callers a clip to work with, since they
    // dereference it for GainOf without a null check.
    return Engine::AudioClip::FromSamples({}, 44100, name);
}

void SoundManager::Awake()
{
    const auto& s = settings;
    engineClip = LoadClip(s.engineClip);
    clickClip = LoadClip(s.clickClip);
    changeCarClip = LoadClip(s.changeCarClip);
    pageFlipClip = LoadClip(s.pageFlipClip);
    collectCoinsClip = LoadClip(s.collectCoinsClip);
    getBoosterClip = LoadClip(s.getBoosterClip);
    purchaseCarClip = LoadClip(s.purchaseCarClip);
    hitClip = LoadClip(s.hitClip);
    hitWithGlovesClip = LoadClip(s.hitWithGlovesClip);
    jumpClip = LoadClip(s.jumpClip);
    winScreenClip = LoadClip(s.winScreenClip);
    looseScreenClip = LoadClip(s.looseScreenClip);
    for (const std::string& name : s.winClips)
    {
        winClips.push_back(LoadClip(name));
    }
    drawnClip = LoadClip(s.drawnClip);
    shockWaveClip = LoadClip(s.shockWaveClip);
    coinPickupClip = LoadClip(s.coinPickupClip);
    rocketLaunch = LoadClip(s.rocketLaunch);
    rocketExplosion = LoadClip(s.rocketExplosion);

    Engine::Scene& scene = GetScene();
    voiceSource = &scene.CreateObject("VoiceSource", &GetTransform()).AddComponent<SoundSource>();
    engineSource = &scene.CreateObject("EngineSource", &GetTransform())
                        .AddComponent<SoundSource>(SoundSourceFields{true, 1.0f});
    // The loop's clip and gain are set once here, which is why PlayEngine needs no argument.
    engineSource->SetClip(engineClip);
    engineSource->SetVolume(GainOf(*engineClip));
    // Puts the engine at its rest pitch, enginePitchMin; this needs engineSource, so it follows
    // its creation.
    SetRelativeVelocity(0);
}

std::vector<SoundManager::Clip> SoundManager::Clips() const
{
    std::vector<Clip> clips{
        engineClip,      clickClip,     changeCarClip,     pageFlipClip, collectCoinsClip, getBoosterClip,
        purchaseCarClip, hitClip,       hitWithGlovesClip, jumpClip,     winScreenClip,    looseScreenClip,
        drawnClip,       shockWaveClip, coinPickupClip,    rocketLaunch, rocketExplosion};
    clips.insert(clips.end(), winClips.begin(), winClips.end());
    return clips;
}

bool SoundManager::SoundOff() const
{
    const auto* audio = GetScene().GetService<Engine::AudioSystem>();
    // A scene without an audio system counts as off, so no pooled players are created there.
    return audio == nullptr || audio->MasterVolume() <= 0;
}

SoundSource& SoundManager::CreatePooledSource()
{
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& object = settings.audioSourcePrefab.empty()
                                      ? scene.CreateObject("AudioSource", &GetTransform())
                                      : scene.Instantiate(settings.audioSourcePrefab, &GetTransform());
    auto* source = object.GetComponent<SoundSource>();
    // A template that lacks a SoundSource gets one with default settings, so the pool never stores
    // null.
    if (source == nullptr)
    {
        source = &object.AddComponent<SoundSource>();
    }
    audioSources.push_back(source);
    return *source;
}

SoundSource& SoundManager::FreeSource()
{
    // The search runs in creation order, so early players are reused first and the pool grows only
    // when all of them are busy.
    const auto idle = std::find_if(audioSources.begin(), audioSources.end(),
                                   [](const SoundSource* source) { return !source->IsPlaying(); });
    if (idle != audioSources.end())
    {
        return **idle;
    }
    if (audioSources.size() < MAX_POOLED_SOURCES)
    {
        return CreatePooledSource();
    }
    // Busy players are cut short in turn, so that no one sound is cut again and again.
    SoundSource& oldest = *audioSources[nextStolen % audioSources.size()];
    // Turn order, not start time, picks the player: in a full pool of 24 the index runs 0, 1, up
    // to 23, then back to 0.
    nextStolen = (nextStolen + 1) % audioSources.size();
    return oldest;
}

void SoundManager::PlayClip(const Clip& clip)
{
    if (SoundOff())
    {
        return;
    }
    SoundSource& source = FreeSource();
    // A pooled player still has the volume of its last clip, so the gain is set again before every
    // play.
    source.SetVolume(GainOf(*clip));
    source.Play(clip);
}

void SoundManager::PlayWin()
{
    if (winClips.empty())
    {
        return;
    }
    // The voice is picked before the sound check, so the shared random generator is used the same
    // way whether or not the sound is off.
    const Clip& clip = winClips[static_cast<std::size_t>(
        Engine::Random::Shared().Range(0, static_cast<int>(winClips.size())))];
    if (!SoundOff())
    {
        voiceSource->SetVolume(GainOf(*clip));
        voiceSource->Play(clip);
    }
}

void SoundManager::PlayEngine()
{
    // There is no SoundOff check, so a loop started at master volume 0 can be heard once the
    // volume is raised.
    engineSource->Play();
}

void SoundManager::StopEngine()
{
    engineSource->Stop();
}

void SoundManager::SetRelativeVelocity(float value)
{
    // With pitches 0.8 to 1.6, a value of 0.5 gives 1.2, while 1.5 is clamped to 1 and gives 1.6.
    const float t = std::clamp(value, 0.0f, 1.0f);
    engineSource->SetPitch(settings.enginePitchMin + (settings.enginePitchMax - settings.enginePitchMin) * t);
}

} // namespace Tarvik::Core

namespace Tarvik::Core
{

float SoundManager::GainOf(const Engine::AudioClip& clip) const
{
    const auto it = settings.clipGains.find(clip.Name());
    return it == settings.clipGains.end() ? 1.0f : it->second;
}

bool SoundManager::VoicePlaying() const
{
    if (voiceSource != nullptr && voiceSource->IsPlaying())
    {
        return true;
    }
    // The jingles share the pool with the effects, so they are told apart by comparing clip
    // pointers.
    return std::any_of(audioSources.begin(), audioSources.end(),
                       [this](const SoundSource* source)
                       {
                           const Clip& clip = source->Clip();
                           // A player keeps its clip after the sound ends, so a matching clip
                           // alone does not mean it is still heard.
                           return clip && source->IsPlaying() &&
                                  (clip == winScreenClip || clip == looseScreenClip || clip == drawnClip);
                       });
}

} // namespace Tarvik::Core
