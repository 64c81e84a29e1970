/*
 * Turns the first touch into steering and taps. Update hands each phase of touch 0 to OnDown,
 * OnDrag or OnUp: OnDown sets the anchor, OnDrag measures the sideways drag from it against maxX,
 * and OnUp clears the steering and may raise Tap. OnEnable works out maxX beforehand, because both
 * the steering and the debug marker's size depend on it.
 */
#include "game/Core/Joystick.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tarvik::Core
{

void Joystick::OnEnable()
{
    // Later enables keep the first maxX and marker, so switching the component off and on does not
    // build a second marker.
    if (initialized)
    {
        return;
    }
    initialized = true;
    const auto* display = GetScene().GetService<Engine::Display>();
    const float dpi = display != nullptr ? display->Dpi() : 0.0f;
    // Scales the reference drag to the display: at 320 dpi with the default 160 and 100, the
    // factor is 2 and maxX is 200 pixels. Without a display or a usable density the factor stays
    // 1.
    const float factor =
        dpi > 0 && settings.referenceDPI > 0 ? dpi / static_cast<float>(settings.referenceDPI) : 1.0f;
    maxX = factor * static_cast<float>(settings.referenceMaxHorizontalDeviation);
    if (settings.debug)
    {
        BuildDebugObject();
    }
}

void Joystick::Update()
{
    const auto* input = GetScene().GetService<Engine::Input>();
    if (input == nullptr || input->TouchCount() < 1)
    {
        return;
    }
    const Engine::Touch& touch = input->GetTouch(0);
    switch (touch.Phase)
    {
    case Engine::TouchPhase::Began:
        OnDown(touch.Position);
        break;
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
        OnDrag(touch.Position);
        break;
    case Engine::TouchPhase::Ended:
    case Engine::TouchPhase::Canceled:
        OnUp();
        break;
    }
}

void Joystick::OnDown(Engine::Vec2 pointer)
{
    startPosition = Engine::Vec3(pointer, 0);
    pointerDownTime = GetTime().TimeSinceStart();
    isPressed = true;
    ShowDebugObject(true);
    PlaceDebugObject(pointer);
}

void Joystick::OnDrag(Engine::Vec2 pointer)
{
    const float distance = std::abs(pointer.x - startPosition.x);
    // The curve gets a share in 0..1; a maxX of 0 counts as full drag, which avoids dividing by
    // zero.
    const float normalized = maxX > 0 ? std::clamp(distance / maxX, 0.0f, 1.0f) : 1.0f;
    horizontal = settings.curve.Evaluate(normalized);
    if (pointer.x < startPosition.x)
    {
        horizontal = -horizontal;
    }
    if (distance > maxX)
    {
        // The anchor follows the finger, so reversing the drag answers at once.
        const float pull = distance - maxX;
        // With maxX 200, an anchor at 100 and the finger at 350, the distance is 250, so the
        // anchor moves by 50 to 150 and the finger is again exactly 200 away.
        startPosition.x += horizontal > 0 ? pull : -pull;
    }
    PlaceDebugObject(pointer);
}

void Joystick::OnUp()
{
    isPressed = false;
    horizontal = 0;
    // Only the time since touch-down decides a tap, not the distance dragged. The state is cleared
    // first, so subscribers to Tap already see a released joystick.
    if (GetTime().TimeSinceStart() - pointerDownTime < TAP_TIME)
    {
        Tap.Raise();
    }
    ShowDebugObject(false);
}

// Lets go without the tap test of OnUp, so disabling during a short touch raises no Tap.
void Joystick::OnDisable()
{
    isPressed = false;
    horizontal = 0;
    ShowDebugObject(false);
}

void Joystick::OnDestroy()
{
    if (Engine::SceneObject* marker = debugObject.Get())
    {
        GetScene().Destroy(*marker);
    }
}

void Joystick::BuildDebugObject()
{
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& root = scene.CreateObject("Joystick debug");
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    // A screen-overlay canvas: one canvas unit per window unit, on top of the interface.
    const auto* display = scene.GetService<Engine::Display>();
    if (display != nullptr && display->Size().x > 0 && display->Size().y > 0)
    {
        canvas.SetReferenceResolution(display->Size());
        canvas.SetScreenSize(display->Size().x, display->Size().y);
    }
    else
    {
        canvas.SetScreenSize(canvas.ReferenceResolution().x, canvas.ReferenceResolution().y);
    }
    canvas.SetSortingOrder(1000);
    Engine::SceneObject& marker = scene.CreateObject("Marker", &root.GetTransform());
    auto& rect = marker.AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    // Twice maxX wide, the span from full left to full right steering.
    rect.SetSizeDelta({2 * maxX, 0.5f * maxX});
    auto& image = marker.AddComponent<Engine::UI::Image>();
    image.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    image.SetRaycastTarget(false);
    debugObject = root;
    root.SetActive(false);
}

void Joystick::ShowDebugObject(bool show)
{
    if (Engine::SceneObject* marker = debugObject.Get())
    {
        marker->SetActive(show);
    }
}

void Joystick::PlaceDebugObject(Engine::Vec2 pointer)
{
    Engine::SceneObject* root = debugObject.Get();
    if (root == nullptr || root->GetTransform().ChildCount() == 0)
    {
        return;
    }
    auto* canvas = root->GetComponent<Engine::UI::Canvas>();
    auto* rect = root->GetTransform().GetChild(0).GetSceneObject().GetComponent<Engine::UI::RectTransform>();
    if (canvas != nullptr && rect != nullptr)
    {
        // The marker takes x from the anchor but y from the finger, since only the horizontal
        // distance steers.
        rect->SetAnchoredPosition(canvas->ScreenToCanvas({startPosition.x, pointer.y}));
    }
}

} // namespace Tarvik::Core
