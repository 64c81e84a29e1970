#pragma once
// The invisible touch control of the match screen: measures the horizontal drag of the first touch from an
// anchor that follows the finger, and reports short touches as taps. Reads the scene's Engine::Input service
// in Update; the full-steering distance comes from the Engine::Display service's density.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine
{
class SceneObject;
}

namespace Tarvik::Core
{

/// The values the scene sets (template kind "Joystick").
struct JoystickFields
{
    Engine::AnimationCurve curve; ///< normalised drag 0..1 -> steering magnitude
    int referenceDPI = 160;       ///< density at which the deviation below applies, dots per inch
    int referenceMaxHorizontalDeviation = 100; ///< drag that gives full steering at that density, pixels
    bool debug = false;                        ///< shows a marker of the anchor
};

class Joystick : public Engine::Component
{
public:
    /// A touch released sooner than this after it went down is a tap.
    static constexpr double TAP_TIME = 0.2; ///< seconds

    /// A joystick with the scene's settings.
    explicit Joystick(JoystickFields settings) : settings(std::move(settings)) {}

    /// A finger is down.
    bool IsPressed() const { return isPressed; }
    /// Steering, -1..1; negative while the finger is left of the anchor.
    float Horizontal() const { return horizontal; }
    /// A short touch ended (raised in Update).
    Engine::Event<> Tap;

    /// The full-steering distance on this display, pixels (set when first enabled).
    float MaxX() const { return maxX; }
    /// The anchor: the pointer position at touch-down, dragged along after the finger; window units.
    Engine::Vec3 StartPosition() const { return startPosition; }
    /// The anchor marker (only with debug), or null.
    Engine::SceneObject* DebugObject() const { return debugObject.Get(); }

protected:
    /// First enable: maxX from the display density, and the marker with debug.
    void OnEnable() override;
    /// Reads the first touch.
    void Update() override;
    /// Releases: not pressed, no steering, marker hidden.
    void OnDisable() override;
    /// Removes the marker.
    void OnDestroy() override;

private:
    void OnDown(Engine::Vec2 pointer);
    void OnDrag(Engine::Vec2 pointer);
    void OnUp();
    void BuildDebugObject();
    void ShowDebugObject(bool show);
    void PlaceDebugObject(Engine::Vec2 pointer);

    JoystickFields settings;
    bool isPressed = false;
    float horizontal = 0;
    double pointerDownTime = 0;
    Engine::Vec3 startPosition{0};
    float maxX = 0;
    bool initialized = false;
    Engine::Ref<Engine::SceneObject> debugObject;
};

} // namespace Tarvik::Core
