#pragma once
// Plays the headless game as a person would: it presses the real buttons of the screens and popups by
// pointer events (play, the tutorial's steps, skip or continue, the car event's popups and claim) and
// drives the player's car through the touches the match screen's joystick reads, steered by the
// autopilot. It leaves a final screen once the collector has reported that match. On a tour it also, on
// every menu before pressing play, goes through the store (StoreTour), then opens the settings, switches
// the sound off and on again and closes them.

#include "app/Autopilot.h"
#include "app/StoreVisit.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <cstdint>

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class ScriptedInput;
} // namespace Engine
namespace Tarvik::Core
{
class Meta;
} // namespace Tarvik::Core
namespace Tarvik::UI
{
class AdOverlay;
} // namespace Tarvik::UI
namespace Engine
{
class SceneObject;
namespace UI
{
class Canvas;
}
} // namespace Engine

namespace App
{

class MatchStatsCollector;
class StoreTour;

/// What a tour has done so far.
struct TourLog
{
    int settingsOpened = 0; ///< times the settings popup was opened
    int soundToggles = 0;   ///< presses on its sound switch
    int storeOpens = 0;     ///< times the store was opened
    int pagesTurned = 0;    ///< store pages turned by a swipe
    int purchases = 0;      ///< items bought with coins
    int equips = 0;         ///< bought items that became the player's skin or trail
};

class HeadlessDriver
{
public:
    /// Touches go into input; the flow's screens and match are read from meta; reports tells when a
    /// match's report is complete (it outlives the driver). Without an autopilot nobody steers or jumps:
    /// only the screens' buttons are pressed.
    HeadlessDriver(Engine::ScriptedInput& input, Tarvik::Core::Meta& meta,
                   std::unique_ptr<Autopilot> autopilot, const MatchStatsCollector& reports,
                   bool tour = false);
    ~HeadlessDriver();

    /// Before a frame: the touches of this frame.
    void BeforeFrame();
    /// What the tour has done (all zero without a tour).
    const TourLog& Tour() const { return tourLog; }
    /// The store part of the tour's last menu visit (empty without a tour).
    const StoreVisit& LastStoreVisit() const;
    /// Watches the full-screen ads of overlay (not owned; null: none): rewarded videos to their end,
    /// except a share SKIPPED_VIDEOS of them, picked by a source seeded from seed, closed at the first
    /// moment their close button shows; interstitials closed as soon as they can be.
    void WatchAds(const Tarvik::UI::AdOverlay* overlay, std::uint64_t seed);

    /// Share of rewarded videos closed before their end, 0..1.
    static constexpr float SKIPPED_VIDEOS = 0.2f;
    /// Share of the booster offers the driver closes without taking them.
    static constexpr float SKIPPED_BOOSTER_OFFERS = 0.25f;
    /// Taps on an offer's button before the driver closes the offer (a video that is not available).
    static constexpr int MAX_OFFER_TRIES = 2;

private:
    enum class Touch
    {
        None,
        Steering,
        TapUp,
        TapDown,
    };
    /// The steps of one menu's tour, in order.
    enum class TourStep
    {
        Store,
        OpenSettings,
        SoundOff,
        SoundOn,
        CloseSettings,
        Done,
    };
    bool Press(const std::string& buttonName);
    void OnMenu();
    void OnPopup();
    bool PressObject(Engine::UI::Canvas& canvas, Engine::SceneObject* object);
    bool HandleAd();
    void Drive();
    void ReleaseFinger();

    Engine::ScriptedInput& input;
    Tarvik::Core::Meta& meta;
    std::unique_ptr<Autopilot> autopilot;
    const MatchStatsCollector& reports;

    // Touches.
    std::optional<Engine::Vec2> pressed; ///< a button press waiting for its release next frame
    Touch touch = Touch::None;
    Engine::Vec2 anchor{0};
    int idleFrames = 0;

    // The tour.
    bool tour;
    TourStep tourStep = TourStep::Done;
    const void* lastScreen = nullptr; ///< the screen of the last frame, to see a menu arrive
    TourLog tourLog;
    std::unique_ptr<StoreTour> storeTour;
    // The full-screen ads.
    const Tarvik::UI::AdOverlay* overlay = nullptr;
    Engine::Random adChoices;
    bool adSeen = false;              ///< the ad on screen was already looked at
    bool skipThisAd = false;          ///< the ad on screen is closed as soon as it can be
    const void* offerPopup = nullptr; ///< the booster offer last answered (identity only)
    int offerTries = 0;               ///< taps on that offer's button
    bool finalOfferTaken = false;     ///< the video offer of the final screen on screen was tapped

    // The final screens.
    int reportsSeen = 0;      ///< reports complete when last looked at
    int finalScreensLeft = 0; ///< final screens left by a press
};

} // namespace App
