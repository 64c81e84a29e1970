#pragma once
// Draws what the local ad network shows, with the interface toolkit on a canvas of its own above every
// other: the rewarded video (the house ad's card full screen, a progress bar, a countdown, a close button
// once the network allows it), the interstitial card (closable after its short delay) and the banner
// strip at the bottom centre of the safe area. Tapping the card or the banner is the ad's click. While a
// full-screen ad is up the game's clock stands still and the sound is silent, as on a phone. The banner
// is not drawn while the match screen is up, so that it never covers the match's controls.
// Frame phase: Update.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace Engine
{
class SceneObject;
namespace UI
{
class Canvas;
class Image;
class Text;
class Button;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Tarvik::UI
{

class AdOverlay : public Engine::Component
{
public:
    /// Height of the banner strip, canvas units: it ends below the lowest button of the screens (140).
    static constexpr float BANNER_HEIGHT = 130;
    /// Width of the banner strip, canvas units: it leaves the menu's corner buttons (store) free.
    static constexpr float BANNER_WIDTH = 600;
    /// Draw order of the overlay's canvas: above the interface and the joystick.
    static constexpr int SORTING_ORDER = 2000;

    /// Draws the ads of network (not owned; it outlives the overlay).
    explicit AdOverlay(Sdk::Ads::LocalAdNetwork& network) : network(network) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The network whose ads are drawn.
    const Sdk::Ads::LocalAdNetwork& Network() const { return network; }
    /// The overlay's canvas (for pointer events and screenshots).
    Engine::UI::Canvas* Canvas() const { return canvas; }
    /// The full-screen panel's object, active while a full-screen ad is up.
    Engine::SceneObject* FullScreen() const { return fullScreen; }
    /// The banner strip's object, active while the banner is drawn.
    Engine::SceneObject* Banner() const { return banner; }
    /// The close button's object, active once the ad may be closed.
    Engine::SceneObject* CloseButton() const { return closeButton; }

private:
    void Build();
    void Refresh(const Sdk::Ads::Presentation& showing);
    void RefreshBanner();
    void Pause(bool pause);
    bool MatchScreenUp() const;
    void FollowDisplay();

    Sdk::Ads::LocalAdNetwork& network;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::SceneObject* fullScreen = nullptr;
    Engine::UI::Image* card = nullptr;
    Engine::UI::Text* title = nullptr;
    Engine::UI::Text* body = nullptr;
    Engine::UI::Text* action = nullptr;
    Engine::UI::Text* badge = nullptr;
    Engine::SceneObject* progress = nullptr;
    Engine::UI::Image* progressFill = nullptr;
    Engine::UI::Text* countdown = nullptr;
    Engine::SceneObject* closeButton = nullptr;
    Engine::SceneObject* banner = nullptr;
    Engine::UI::Image* bannerImage = nullptr;
    Engine::UI::Text* bannerTitle = nullptr;
    Engine::UI::Text* bannerText = nullptr;
    Engine::UI::RectTransform* bannerRect = nullptr;
    Engine::Subscription<> cardClick;
    Engine::Subscription<> closeClick;
    Engine::Subscription<> bannerClick;
    bool paused = false;
    float timeScaleBefore = 1;
    float volumeBefore = 1;
};

} // namespace Tarvik::UI
