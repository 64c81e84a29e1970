#include "app/HeadlessDriver.h"

#include "app/MatchStatsCollector.h"
#include "app/StoreTour.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Core/Joystick.h"
#include "game/Core/Meta.h"
#include "game/UI/Ads/AdOverlay.h"
#include "game/UI/BoosterRewardedPopup.h"
#include "game/UI/CarEventSuccessPopup.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/GDPRPopup.h"
#include "game/UI/GameScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/NoInternetConnectionPopup.h"
#include "game/UI/SettingsPopup.h"
#include "game/UI/Store/StoreView.h"
#include "game/UI/TutorialScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace App
{

namespace
{
constexpr float FRAME = 1.0f / 60.0f;
/// Frames a screen is left alone before the driver presses something on it, like a person reading.
constexpr int READING_FRAMES = 20;

Engine::SceneObject* FindActive(Engine::Transform& root, const std::string& name)
{
    for (Engine::Transform* child : root.Children())
    {
        Engine::SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy())
        {
            continue;
        }
        if (object.Name() == name)
        {
            return &object;
        }
        if (Engine::SceneObject* found = FindActive(*child, name))
        {
            return found;
        }
    }
    return nullptr;
}

/// The popup on top that still takes input, or null. The consent popup is drawn above every other one.
Tarvik::UI::Common::BasePopup* TopPopup()
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    if (controller == nullptr)
    {
        return nullptr;
    }
    const auto popups = controller->OpenPopups();
    for (Tarvik::UI::Common::BasePopup* popup : popups)
    {
        if (popup->IsShow() && dynamic_cast<Tarvik::UI::GDPRPopup*>(popup) != nullptr)
        {
            return popup;
        }
    }
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    {
        if ((*it)->IsShow())
        {
            return *it;
        }
    }
    return nullptr;
}

} // namespace

HeadlessDriver::HeadlessDriver(Engine::ScriptedInput& in, Tarvik::Core::Meta& m,
                               std::unique_ptr<Autopilot> pilot, const MatchStatsCollector& matchReports,
                               bool takeTour)
    : input(in), meta(m), autopilot(std::move(pilot)), reports(matchReports), tour(takeTour),
      storeTour(std::make_unique<StoreTour>(in, m, tourLog))
{
}

const StoreVisit& HeadlessDriver::LastStoreVisit() const
{
    return storeTour->Visit();
}

HeadlessDriver::~HeadlessDriver() = default;

bool HeadlessDriver::Press(const std::string& buttonName)
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    Engine::UI::Canvas* canvas = controller ? controller->Canvas() : nullptr;
    if (!screen || !canvas)
    {
        return false;
    }
    // A popup covers the screen: only its own buttons can be reached.
    Tarvik::UI::Common::BasePopup* popup = TopPopup();
    return PressObject(*canvas,
                       FindActive(popup ? popup->GetTransform() : screen->GetTransform(), buttonName));
}

bool HeadlessDriver::PressObject(Engine::UI::Canvas& canvas, Engine::SceneObject* object)
{
    if (object == nullptr || !object->ActiveInHierarchy())
    {
        return false;
    }
    auto* button = object->GetComponent<Engine::UI::Selectable>();
    auto* rect = object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!button || !rect || !button->IsInteractable())
    {
        return false;
    }
    const Engine::Vec2 point = canvas.CanvasToScreen(rect->WorldRect().Center());
    input.PointerDown(point);
    pressed = point;
    return true;
}

void HeadlessDriver::WatchAds(const Tarvik::UI::AdOverlay* value, std::uint64_t seed)
{
    overlay = value;
    // A source of its own, so that the choices do not shift the game's draws.
    adChoices.Seed(seed ^ 0x5e1ec7edULL);
}

bool HeadlessDriver::HandleAd()
{
    const Sdk::Ads::Presentation* showing = overlay ? overlay->Network().Showing() : nullptr;
    if (showing == nullptr)
    {
        adSeen = false;
        return false;
    }
    if (!adSeen)
    {
        adSeen = true;
        skipThisAd = showing->format == Sdk::Ads::AdFormat::Rewarded && adChoices.Value() < SKIPPED_VIDEOS;
    }
    ReleaseFinger();
    idleFrames = 0;
    const bool waiting = showing->format == Sdk::Ads::AdFormat::Rewarded && !showing->rewarded && !skipThisAd;
    if (!waiting && overlay->Canvas() != nullptr)
    {
        PressObject(*overlay->Canvas(), overlay->CloseButton());
    }
    return true;
}

void HeadlessDriver::ReleaseFinger()
{
    if (touch == Touch::Steering || touch == Touch::TapUp)
    {
        input.PointerUp(anchor);
    }
    touch = Touch::None;
}

void HeadlessDriver::Drive()
{
    Tarvik::Core::Cars::Car* car = meta.Game().CarsManager().PlayerCar();
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* joystick =
        controller && controller->CurrentScreen()
            ? controller->CurrentScreen()->GetSceneObject().GetComponentInChildren<Tarvik::Core::Joystick>()
            : nullptr;
    Engine::UI::Canvas* canvas = controller ? controller->Canvas() : nullptr;
    if (!autopilot || !car || !joystick || !canvas)
    {
        ReleaseFinger();
        return;
    }
    anchor = canvas->CanvasToScreen(canvas->Size() * Engine::Vec2(0.5f, 0.3f));
    const AutopilotIntent intent = autopilot->Decide(car->GetTransform(), FRAME);
    const float maxX = std::max(1.0f, joystick->MaxX());
    switch (touch)
    {
    case Touch::None:
        input.PointerDown(anchor);
        touch = Touch::Steering;
        break;
    case Touch::Steering:
        if (intent.jump)
        {
            input.PointerUp(anchor); // a long touch ends: no tap
            touch = Touch::TapDown;
        }
        else
        {
            input.PointerMove(anchor + Engine::Vec2(intent.steer * maxX, 0));
        }
        break;
    case Touch::TapDown:
        input.PointerDown(anchor);
        touch = Touch::TapUp;
        break;
    case Touch::TapUp:
        input.PointerUp(anchor); // one frame long: the joystick taps, the car jumps
        touch = Touch::None;
        break;
    }
}

void HeadlessDriver::BeforeFrame()
{
    // A match just reported: its final screen is read from the start, like any new screen.
    if (reports.FinishedMatches() != reportsSeen)
    {
        reportsSeen = reports.FinishedMatches();
        idleFrames = 0;
    }
    if (pressed)
    {
        input.PointerUp(*pressed);
        pressed.reset();
        idleFrames = 0;
        return;
    }
    if (HandleAd())
    {
        return;
    }
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    if (!screen || !meta.IsStarted())
    {
        return;
    }
    ++idleFrames;
    if (screen != lastScreen)
    {
        lastScreen = screen;
        if (dynamic_cast<Tarvik::UI::MenuScreen*>(screen))
        {
            tourStep = tour ? TourStep::Store : TourStep::Done;
            storeTour->Begin();
        }
    }
    if (dynamic_cast<Tarvik::UI::GameScreen*>(screen))
    {
        // The booster offer before a match covers the match screen until it is answered.
        if (!meta.Game().IsPlaying() && TopPopup() != nullptr)
        {
            ReleaseFinger();
            if (idleFrames >= READING_FRAMES)
            {
                OnPopup();
            }
            return;
        }
        if (meta.Game().IsPlaying())
        {
            Drive();
        }
        else
        {
            ReleaseFinger();
        }
        return;
    }
    ReleaseFinger();
    if (idleFrames < READING_FRAMES)
    {
        return;
    }
    if (TopPopup() != nullptr)
    {
        OnPopup();
    }
    else if (dynamic_cast<Tarvik::UI::MenuScreen*>(screen))
    {
        OnMenu();
    }
    else if (dynamic_cast<Tarvik::UI::TutorialScreen*>(screen))
    {
        if (!Press("NextStepButton"))
        {
            Press("CloseAreaButton");
        }
    }
    else if (dynamic_cast<Tarvik::UI::FinalScreen*>(screen) && finalScreensLeft < reports.FinishedMatches())
    {
        // The final screen is left only once the report of its match is complete; its video offer is
        // taken first, as a player after the bonus coins would.
        if (!finalOfferTaken && Press("ShowAdButton"))
        {
            finalOfferTaken = true;
        }
        else if (Press("ContinueButton") || Press("SkipButton"))
        {
            ++finalScreensLeft;
            finalOfferTaken = false;
        }
    }
}

void HeadlessDriver::OnMenu()
{
    if (tourStep == TourStep::Store)
    {
        if (storeTour->Step())
        {
            return;
        }
        tourStep = TourStep::OpenSettings;
    }
    if (tourStep == TourStep::OpenSettings)
    {
        if (Press("SettingButton"))
        {
            ++tourLog.settingsOpened;
            tourStep = TourStep::SoundOff;
            return;
        }
        tourStep = TourStep::Done;
    }
    // A store that opened by itself (on the claimed event car) is closed first: play waits for it.
    auto* menu = dynamic_cast<Tarvik::UI::MenuScreen*>(
        Tarvik::UI::Common::ScreenController::Instance()->CurrentScreen());
    if (menu != nullptr && menu->Store() != nullptr && menu->Store()->IsStoreOpen())
    {
        Press("CloseButton");
        return;
    }
    // The event car is claimed as soon as it can be; then play.
    if (!Press("ClaimButton"))
    {
        Press("PlayButton");
    }
}

void HeadlessDriver::OnPopup()
{
    Tarvik::UI::Common::BasePopup* popup = TopPopup();
    if (dynamic_cast<Tarvik::UI::SettingsPopup*>(popup))
    {
        switch (tourStep)
        {
        case TourStep::SoundOff:
        case TourStep::SoundOn:
            if (Press("SoundToggle"))
            {
                ++tourLog.soundToggles;
            }
            tourStep = tourStep == TourStep::SoundOff ? TourStep::SoundOn : TourStep::CloseSettings;
            return;
        default:
            Press("CloseButton");
            tourStep = TourStep::Done;
            return;
        }
    }
    if (dynamic_cast<Tarvik::UI::CarEventSuccessPopup*>(popup))
    {
        Press("GetItButton");
        return;
    }
    // Without a connection a player retries until it is back, and then the gated action goes on.
    if (dynamic_cast<Tarvik::UI::NoInternetConnectionPopup*>(popup))
    {
        Press("RetryButton");
        return;
    }
    if (dynamic_cast<Tarvik::UI::GDPRPopup*>(popup))
    {
        Press("AcceptButton");
        return;
    }
    if (dynamic_cast<Tarvik::UI::BoosterRewardedPopup*>(popup))
    {
        // Most players take a booster offered to them (the seed says who does not) and try a video that
        // would not come once more before they give up.
        if (popup != offerPopup)
        {
            offerPopup = popup;
            offerTries = adChoices.Value() < SKIPPED_BOOSTER_OFFERS ? MAX_OFFER_TRIES : 0;
        }
        if (offerTries >= MAX_OFFER_TRIES || !Press("GetButton"))
        {
            Press("CloseButton");
            return;
        }
        ++offerTries;
        return;
    }
    if (!Press("OkButton"))
    {
        Press("CloseButton");
    }
}

} // namespace App
