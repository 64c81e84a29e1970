/*
 * Draws the ad network's full-screen ad and banner above the game, and freezes and mutes the game
 * while the full-screen one is up. Awake builds the whole object tree once and leaves both parts
 * hidden; Update then reads the network's state and shows, fills or hides them to match. Taps are
 * only passed on to the network, and the overlay changes when a later Update reads the result. Its
 * own lasting state is the paused flag with the time scale and volume to restore.
 */
#include "game/UI/Ads/AdOverlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tarvik::UI
{

namespace
{

/// The overlay's own layout values, canvas units of the 1080 x 1920 reference.
constexpr float TITLE_SIZE = 84;
constexpr float BODY_SIZE = 48;
constexpr float ACTION_SIZE = 56;
constexpr float BADGE_SIZE = 36;
constexpr float BANNER_TEXT_SIZE = 28;
constexpr float COUNTDOWN_SIZE = 52;
constexpr float PROGRESS_HEIGHT = 24;
constexpr float CLOSE_SIZE = 140;
constexpr float MARGIN = 48;
const Engine::Color SHADE{0.02f, 0.02f, 0.05f, 0.92f};
const Engine::Color TRACK{1, 1, 1, 0.2f};
const Engine::Color LABEL{1, 1, 1, 0.95f};
const Engine::Color CLOSE_BACK{0, 0, 0, 0.55f};

// Anchors are fractions of the parent, and the pivot is put midway between them: the banner's
// (0.5, 0) pins the middle of its bottom edge. Along an axis where the anchors differ, size is
// added to the span between them, so a width of -2 * MARGIN leaves 48 units free on each side.
Engine::UI::RectTransform& Place(Engine::SceneObject& object, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
                                 Engine::Vec2 position = {0, 0}, Engine::Vec2 size = {0, 0})
{
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Engine::UI::Text& Label(Engine::SceneObject& object, float size, Engine::UI::Alignment alignment, bool bold)
{
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetBold(bold);
    text.SetWrap(true);
    text.SetColor(LABEL);
    // Labels lie on top of buttons; as raycast targets they would take the taps meant for the
    // card, the banner or the close button.
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

void AdOverlay::Awake()
{
    Build();
}

// Must run once, before the first Update, which uses these pointers without checking them.
void AdOverlay::Build()
{
    Engine::Scene& scene = GetScene();
    Engine::Transform& root = GetTransform();
    canvas = &GetSceneObject().AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    canvas->SetMatchWidthOrHeight(0);
    GetSceneObject().AddComponent<Engine::UI::RectTransform>();
    // Needs the canvas created above. The banner does not exist yet at this point, which is why
    // FollowDisplay tests bannerRect.
    FollowDisplay();

    fullScreen = &scene.CreateObject("AdFullScreen", &root);
    Place(*fullScreen, {0, 0}, {1, 1});
    auto& shade = fullScreen->AddComponent<Engine::UI::Image>();
    shade.SetColor(SHADE);

    // The card is the ad itself: a tap on it anywhere is the ad's click.
    Engine::SceneObject& cardObject = scene.CreateObject("AdCard", &fullScreen->GetTransform());
    Place(cardObject, {0.06f, 0.2f}, {0.94f, 0.8f});
    card = &cardObject.AddComponent<Engine::UI::Image>();
    cardClick = Engine::Subscription<>(cardObject.AddComponent<Engine::UI::Button>().Click,
                                       [this] { network.Click(); });

    Engine::SceneObject& badgeObject = scene.CreateObject("Badge", &cardObject.GetTransform());
    Place(badgeObject, {0, 1}, {1, 1}, {0, -MARGIN - BADGE_SIZE / 2}, {-2 * MARGIN, BADGE_SIZE * 1.4f});
    badge = &Label(badgeObject, BADGE_SIZE, Engine::UI::Alignment::MiddleLeft, false);
    Engine::SceneObject& titleObject = scene.CreateObject("Title", &cardObject.GetTransform());
    Place(titleObject, {0, 0.55f}, {1, 0.85f}, {0, 0}, {-2 * MARGIN, 0});
    title = &Label(titleObject, TITLE_SIZE, Engine::UI::Alignment::MiddleCenter, true);
    Engine::SceneObject& bodyObject = scene.CreateObject("Text", &cardObject.GetTransform());
    Place(bodyObject, {0, 0.35f}, {1, 0.55f}, {0, 0}, {-2 * MARGIN, 0});
    body = &Label(bodyObject, BODY_SIZE, Engine::UI::Alignment::MiddleCenter, false);
    Engine::SceneObject& actionObject = scene.CreateObject("Action", &cardObject.GetTransform());
    Place(actionObject, {0.2f, 0.12f}, {0.8f, 0.26f});
    auto& actionBack = actionObject.AddComponent<Engine::UI::Image>();
    actionBack.SetColor({1, 1, 1, 0.16f});
    // Only looks like a button: taps on it have to reach the card behind, which carries the click.
    actionBack.SetRaycastTarget(false);
    Engine::SceneObject& actionLabel = scene.CreateObject("Label", &actionObject.GetTransform());
    Place(actionLabel, {0, 0}, {1, 1});
    action = &Label(actionLabel, ACTION_SIZE, Engine::UI::Alignment::MiddleCenter, true);

    progress = &scene.CreateObject("Progress", &fullScreen->GetTransform());
    // Both anchors have y = 0.2, the card's bottom edge, so the height comes from the size alone
    // and the negative offset hangs the bar below the card. The countdown uses the same anchors
    // with a larger offset (-120 against -48) to sit under the bar.
    Place(*progress, {0.06f, 0.2f}, {0.94f, 0.2f}, {0, -MARGIN}, {0, PROGRESS_HEIGHT});
    auto& track = progress->AddComponent<Engine::UI::Image>();
    track.SetColor(TRACK);
    track.SetRaycastTarget(false);
    Engine::SceneObject& fillObject = scene.CreateObject("Fill", &progress->GetTransform());
    Place(fillObject, {0, 0}, {1, 1});
    progressFill = &fillObject.AddComponent<Engine::UI::Image>();
    // The filled type is what lets SetFillAmount in Refresh draw just a share of the bar, growing
    // from the left.
    progressFill->SetType(Engine::UI::ImageType::Filled);
    progressFill->SetFillMethod(Engine::UI::FillMethod::Horizontal);
    progressFill->SetFillOrigin(Engine::UI::FillOrigin::Left);
    progressFill->SetRaycastTarget(false);
    Engine::SceneObject& countdownObject = scene.CreateObject("Countdown", &fullScreen->GetTransform());
    Place(countdownObject, {0.06f, 0.2f}, {0.94f, 0.2f}, {0, -2.5f * MARGIN}, {0, COUNTDOWN_SIZE * 1.4f});
    countdown = &Label(countdownObject, COUNTDOWN_SIZE, Engine::UI::Alignment::MiddleCenter, false);

    closeButton = &scene.CreateObject("CloseAdButton", &fullScreen->GetTransform());
    Place(*closeButton, {1, 1}, {1, 1}, {-MARGIN - CLOSE_SIZE / 2, -2 * MARGIN - CLOSE_SIZE / 2},
          {CLOSE_SIZE, CLOSE_SIZE});
    closeButton->AddComponent<Engine::UI::Image>().SetColor(CLOSE_BACK);
    closeClick = Engine::Subscription<>(closeButton->AddComponent<Engine::UI::Button>().Click,
                                        [this] { network.Close(); });
    Engine::SceneObject& closeLabel = scene.CreateObject("Label", &closeButton->GetTransform());
    Place(closeLabel, {0, 0}, {1, 1});
    Label(closeLabel, ACTION_SIZE, Engine::UI::Alignment::MiddleCenter, true).SetContent("X");

    banner = &scene.CreateObject("AdBanner", &root);
    bannerRect = &Place(*banner, {0.5f, 0}, {0.5f, 0}, {0, 0}, {BANNER_WIDTH, BANNER_HEIGHT});
    bannerImage = &banner->AddComponent<Engine::UI::Image>();
    bannerClick = Engine::Subscription<>(banner->AddComponent<Engine::UI::Button>().Click,
                                         [this] { network.ClickBanner(); });
    Engine::SceneObject& bannerTitleObject = scene.CreateObject("Title", &banner->GetTransform());
    Place(bannerTitleObject, {0, 0.45f}, {1, 1}, {0, 0}, {-MARGIN, 0});
    bannerTitle = &Label(bannerTitleObject, BODY_SIZE, Engine::UI::Alignment::MiddleCenter, true);
    Engine::SceneObject& bannerTextObject = scene.CreateObject("Text", &banner->GetTransform());
    Place(bannerTextObject, {0, 0}, {1, 0.45f}, {0, 0}, {-MARGIN, 0});
    bannerText = &Label(bannerTextObject, BANNER_TEXT_SIZE, Engine::UI::Alignment::MiddleCenter, false);

    // Both parts start hidden because their texts and colours are filled only once Update finds an
    // ad to show.
    fullScreen->SetActive(false);
    banner->SetActive(false);
}

// Called on every Update, so a rotated or resized window is picked up without a separate notice.
void AdOverlay::FollowDisplay()
{
    const Engine::Display* display = GetScene().GetService<Engine::Display>();
    // Without a usable size the last layout stays in place.
    if (display == nullptr || !(display->Size().x > 0 && display->Size().y > 0))
    {
        return;
    }
    // Set before ScaleFactor() is read below, so the strip is placed with the scale of the current
    // size.
    canvas->SetScreenSize(display->Size().x, display->Size().y);
    if (bannerRect != nullptr)
    {
        // The strip sits on the bottom edge of the safe area; the area is given from the window's top
        // (y down) and the strip is placed from the bottom, so it rises by the inset under the area.
        const Engine::DisplayRect safe = display->SafeArea();
        // For a window 2400 high with a safe area from y = 100 and 2220 high, the inset is 2400 -
        // 2320 = 80 pixels; at a scale factor of 2 the strip rises 40 canvas units. The max keeps
        // it from sinking below the window when the area reaches past the edge.
        const float bottomInset = std::max(0.0f, display->Size().y - (safe.y + safe.h));
        const float bottom = bottomInset / canvas->ScaleFactor();
        bannerRect->SetAnchoredPosition({0, bottom});
    }
}

void AdOverlay::Update()
{
    FollowDisplay();
    const Sdk::Ads::Presentation* showing = network.Showing();
    fullScreen->SetActive(showing != nullptr);
    if (showing != nullptr)
    {
        Refresh(*showing);
    }
    // Passed on each Update, but Pause acts only when the value changes.
    Pause(showing != nullptr);
    RefreshBanner();
}

// The presentation must carry an ad, since showing.ad is used without a null check. Everything is
// set again on each call, so a new ad that directly follows another needs no reset.
void AdOverlay::Refresh(const Sdk::Ads::Presentation& showing)
{
    const Sdk::Ads::HouseAd& ad = *showing.ad;
    card->SetColor(ad.background);
    title->SetContent(ad.title);
    title->SetColor(ad.accent);
    body->SetContent(ad.text);
    action->SetContent(ad.action);
    // Only the rewarded format has the progress bar, the countdown and the reward wording; other
    // formats hide them.
    const bool video = showing.format == Sdk::Ads::AdFormat::Rewarded;
    badge->SetContent(video ? "Ad - watch to the end for your reward" : "Ad");
    progress->SetActive(video);
    countdown->GetSceneObject().SetActive(video);
    if (video)
    {
        progressFill->SetColor(ad.accent);
        progressFill->SetFillAmount(showing.Progress());
        // Rounded up so that the count never reaches 0 early: 4.2 s left shows "Reward in 5 s",
        // 0.3 s shows 1, and "Reward earned!" appears only when nothing remains.
        const int seconds = static_cast<int>(std::ceil(showing.Remaining()));
        countdown->SetContent(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!");
    }
    // The network decides when the ad may be closed; until then there is no button to tap.
    closeButton->SetActive(showing.CanClose());
}

void AdOverlay::RefreshBanner()
{
    const Sdk::Ads::HouseAd* ad = network.VisibleBanner();
    // The network may count a banner as visible while it is not drawn here: a full-screen ad or a
    // running match screen hides it, and it comes back by itself once they are gone.
    const bool drawn = ad != nullptr && network.Showing() == nullptr && !MatchScreenUp();
    banner->SetActive(drawn);
    if (drawn)
    {
        bannerImage->SetColor(ad->background);
        bannerTitle->SetContent(ad->title);
        bannerTitle->SetColor(ad->accent);
        bannerText->SetContent(ad->text);
    }
}

bool AdOverlay::MatchScreenUp() const
{
    const Common::ScreenController* controller = Common::ScreenController::Instance();
    // A dynamic_cast of a null pointer gives null, so having no current screen counts as no match.
    return controller != nullptr && dynamic_cast<const GameScreen*>(controller->CurrentScreen()) != nullptr;
}

void AdOverlay::Pause(bool pause)
{
    // Without this test the second Update of an ad would save the already zeroed time scale and
    // volume as the values to restore, and the game would stay frozen and silent after the ad.
    if (pause == paused)
    {
        return;
    }
    paused = pause;
    Engine::Time& time = GetScene().GetTime();
    Engine::AudioSystem* audio = GetScene().GetService<Engine::AudioSystem>();
    if (pause)
    {
        // Saved rather than assumed to be 1, so a game that was already slowed or stopped returns
        // to that state.
        timeScaleBefore = time.TimeScale();
        time.SetTimeScale(0);
        if (audio != nullptr)
        {
            volumeBefore = audio->MasterVolume();
            audio->SetMasterVolume(0);
        }
        return;
    }
    // Overwrites whatever other code set during the ad: a time scale or volume changed meanwhile
    // is lost here.
    time.SetTimeScale(timeScaleBefore);
    if (audio != nullptr)
    {
        audio->SetMasterVolume(volumeBefore);
    }
}

void AdOverlay::OnDestroy()
{
    // If the overlay goes while an ad is up, no further Update would resume the game; when it is
    // not paused this does nothing.
    Pause(false);
}

} // namespace Tarvik::UI
