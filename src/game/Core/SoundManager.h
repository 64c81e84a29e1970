#pragma once
// Plays every sound effect, the win voice and the engine loop. One per scene, reached through Instance().
// Effects play on a pool of players that grows on demand up to MAX_POOLED_SOURCES and never shrinks.

#include "engine/audio/AudioClip.h"
#include "game/Common/Singleton.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik::Core
{

class SoundSource;

/// The sounds of the scene by clip name (a clip "click" is data/sounds/click.wav; a name without a file
/// plays silence). Template kind "SoundManager" with these fields.
struct SoundManagerFields
{
    std::string audioSourcePrefab; ///< template of a pooled player (empty: a plain player)
    float enginePitchMin = 1.0f;   ///< engine pitch at rest
    float enginePitchMax = 1.0f;   ///< engine pitch at full speed
    std::string engineClip;        ///< the engine loop
    std::string clickClip, changeCarClip, pageFlipClip, collectCoinsClip, getBoosterClip, purchaseCarClip,
        hitClip, hitWithGlovesClip, jumpClip, winScreenClip, looseScreenClip;
    std::vector<std::string> winClips; ///< win voices, one picked at random
    std::string drawnClip, shockWaveClip, coinPickupClip, rocketLaunch, rocketExplosion;
    /// Gain of each clip by clip name, 0..1 (a clip not named plays at 1): the mix's balance, set so
    /// that a crowd of effects stays under full scale and the engine loop under the effects.
    std::map<std::string, float> clipGains;
};

class SoundManager : public Common::Singleton<SoundManager>
{
public:
    /// Sets the folder the clips are read from (at start-up, before the manager wakes), in the
    /// SoundService the app's wiring installed.
    static void SetSoundsFolder(std::filesystem::path folder);
    /// Folder the clips are read from; "data/sounds" unless the app sets another.
    static const std::filesystem::path& SoundsFolder();

    /// A manager playing these clips; they are loaded when it wakes.
    explicit SoundManager(SoundManagerFields settings);

    /// Most effect players the pool holds: more effects at once than this cut busy ones short, in turn.
    static constexpr std::size_t MAX_POOLED_SOURCES = 24; ///< players

    /// Plays a clip on the first idle pooled player, growing the pool when all are busy and it is not
    /// full, else on the next busy player in turn; nothing while the master volume is 0 or the
    /// scene has no audio.
    void PlayClip(const std::shared_ptr<const Engine::AudioClip>& clip);
    /// The button click.
    void PlayClick() { PlayClip(clickClip); }
    /// A store cell was chosen.
    void PlayChangeCar() { PlayClip(changeCarClip); }
    /// A store page changed.
    void FlipPage() { PlayClip(pageFlipClip); }
    /// Coins from a rewarded video.
    void CollectCoins() { PlayClip(collectCoinsClip); }
    /// The player received gloves or rockets.
    void GetBooster() { PlayClip(getBoosterClip); }
    /// A skin or trail was bought.
    void PurchaseCar() { PlayClip(purchaseCarClip); }
    /// Two cars collided.
    void PlayHit() { PlayClip(hitClip); }
    /// A car was punched by gloves.
    void PlayHitWithGloves() { PlayClip(hitWithGlovesClip); }
    /// A car jumped.
    void PlayJump() { PlayClip(jumpClip); }
    /// The final screen after a win.
    void PlayWinScreen() { PlayClip(winScreenClip); }
    /// The final screen after a loss.
    void PlayLooseScreen() { PlayClip(looseScreenClip); }
    /// The player's match ended in a place other than 1.
    void PlayDrawn() { PlayClip(drawnClip); }
    /// A car collected a coins pickup.
    void PlayCoinPickup() { PlayClip(coinPickupClip); }
    /// A landing car's shock wave.
    void PlaysShockWave() { PlayClip(shockWaveClip); }
    /// A rocket was launched.
    void PlayRocketLaunch() { PlayClip(rocketLaunch); }
    /// A rocket exploded.
    void PlayRocketExploded() { PlayClip(rocketExplosion); }
    /// A random win voice on the voice player (replacing what it played), unless the sound is off.
    void PlayWin();
    /// Starts the engine loop (inaudible while the sound is off).
    void PlayEngine();
    /// Stops the engine loop.
    void StopEngine();
    /// Engine pitch from the player car's speed share v: min + (max - min) x clamp(v, 0, 1).
    void SetRelativeVelocity(float value);

    /// The button click clip, for PlayClip.
    const std::shared_ptr<const Engine::AudioClip>& ClickClip() const { return clickClip; }
    /// The store cell clip, for PlayClip.
    const std::shared_ptr<const Engine::AudioClip>& ChangeCarClip() const { return changeCarClip; }
    /// The shock wave clip, for PlayClip.
    const std::shared_ptr<const Engine::AudioClip>& ShockWaveClip() const { return shockWaveClip; }
    /// The rocket launch clip, for PlayClip.
    const std::shared_ptr<const Engine::AudioClip>& RocketLaunch() const { return rocketLaunch; }
    /// The rocket explosion clip, for PlayClip.
    const std::shared_ptr<const Engine::AudioClip>& RocketExplosion() const { return rocketExplosion; }

    /// True while the win voice, or the win, lose or drawn jingle of the final screen, sounds.
    bool VoicePlaying() const;
    /// The gain a clip plays at (its clipGains entry, else 1).
    float GainOf(const Engine::AudioClip& clip) const;

    /// Every clip the manager plays after it woke: the engine loop, the effects, then the win voices.
    std::vector<std::shared_ptr<const Engine::AudioClip>> Clips() const;

    /// The effect players created so far, in creation order.
    const std::vector<SoundSource*>& AudioSources() const { return audioSources; }
    /// The win voice player.
    SoundSource& VoiceSource() const { return *voiceSource; }
    /// The engine loop player.
    SoundSource& EngineSource() const { return *engineSource; }

protected:
    /// Awake: loads the clips and creates the voice and engine players.
    void Awake() override;

private:
    using Clip = std::shared_ptr<const Engine::AudioClip>;
    static Clip LoadClip(const std::string& name);
    bool SoundOff() const;
    SoundSource& CreatePooledSource();
    SoundSource& FreeSource();

    SoundManagerFields settings;
    SoundSource* voiceSource = nullptr;
    SoundSource* engineSource = nullptr;
    std::size_t nextStolen = 0; ///< the pooled player a full, busy pool cuts short next
    Clip engineClip;
    Clip clickClip, changeCarClip, pageFlipClip, collectCoinsClip, getBoosterClip, purchaseCarClip, hitClip,
        hitWithGlovesClip, jumpClip, winScreenClip, looseScreenClip;
    std::vector<Clip> winClips;
    Clip drawnClip, shockWaveClip, coinPickupClip, rocketLaunch, rocketExplosion;
    std::vector<SoundSource*> audioSources;
};

} // namespace Tarvik::Core
