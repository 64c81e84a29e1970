#pragma once
// The music of the game: one loop for the menu and one per level block, streamed from data/music. It
// fades from one loop to the next when the screen calls for another, ducks under the win and lose
// voices, and holds while the app is in the background and while a full-screen ad is on screen. The
// sound switch mutes it with everything else (the listener's master volume).

#include "engine/audio/AudioStream.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Configuration/AdsStatus.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tarvik::Core
{

class Meta;

/// The music's designer values (template kind "MusicPlayer", beside "SoundManager" in its template).
struct MusicPlayerFields
{
    std::string menuMusic;               ///< loop of the menu and store (empty: the level block's loop)
    std::vector<std::string> levelMusic; ///< loop of each level block, in the blocks' order (cycled)
    float volume = 0.35f;                ///< gain of the music, 0..1
    float duckVolume = 0.3f;             ///< share of `volume` left while a win or lose voice plays
    float fadeTime = 0.8f;               ///< seconds to fade a loop out, and the next one in
    float duckTime = 0.25f;              ///< seconds to go down under a voice or back up after it
};

class MusicPlayer : public Engine::Component
{
public:
    /// Sets the folder the loops are read from (at start-up), in the SoundService the app's wiring
    /// installed; a loop "menu" is <folder>/menu.ogg.
    static void SetMusicFolder(std::filesystem::path folder);
    /// Folder the loops are read from; "data/music" unless the app sets another.
    static const std::filesystem::path& MusicFolder();

    /// A player with these values; it plays nothing until told to follow the flow or to play a loop.
    explicit MusicPlayer(MusicPlayerFields settings);
    ~MusicPlayer() override;

    /// From now on the loop follows the flow's place and the player's level block.
    void Follow(Meta& meta);
    /// Fades to this loop ("" for silence); what Follow would choose replaces it on the next frame.
    void Play(const std::string& music);
    /// The loop the player is fading to or playing ("" for none).
    const std::string& Wanted() const { return wanted; }
    /// The loop that sounds now ("" for none, also when its file could not be played).
    const std::string& Playing() const { return playing; }
    /// The gain the stream has now: volume x fade x duck, 0..1.
    float CurrentVolume() const;
    /// The stream of the loop that sounds, or null.
    const Engine::AudioStream* Stream() const { return stream.get(); }
    /// The loop the flow calls for now: the menu's in the menu, the level block's elsewhere.
    std::string MusicFor(const Meta& meta) const;
    /// The designer values.
    const MusicPlayerFields& Settings() const { return settings; }
    /// Whether the music holds now (the app is in the background or a full-screen ad covers the game).
    bool Held() const { return inBackground || adCovering; }

protected:
    /// Awake: listens to the full-screen ads of the installed advertising service, if any.
    void Awake() override;
    /// Update: follows the flow, fades and ducks (on the unscaled frame time).
    void Update() override;
    /// OnApplicationPause: the music holds in the background and goes on when the app is back.
    void OnApplicationPause(bool paused) override;
    /// OnDestroy: the stream ends with the player.
    void OnDestroy() override;

private:
    void Switch();
    bool VoiceSounds() const;
    void ApplyHold();
    void OnFullScreenAd(AdsSystems::AdsStatus status);

    MusicPlayerFields settings;
    Engine::Ref<Meta> flow;
    std::unique_ptr<Engine::AudioStream> stream;
    std::string wanted;
    std::string playing;
    std::set<std::string> broken; ///< loops whose file failed once; not tried again
    float fade = 0;               ///< 0..1, the fade in or out of the playing loop
    float duck = 1;               ///< duckVolume..1
    bool inBackground = false;
    bool adCovering = false; ///< a full-screen ad is on screen
    Engine::Subscription<AdsSystems::AdsStatus> rewardedSubscription;
    Engine::Subscription<AdsSystems::AdsStatus> interstitialSubscription;
};

} // namespace Tarvik::Core
