#pragma once
// Scene and widget helpers used by the interface.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace Engine
{
class Transform;
namespace UI
{
class RectTransform;
}
} // namespace Engine

namespace Tarvik::Common
{

struct SceneExtensions
{
    /// A timed routine: while elapsed <= the curve's last key time, local scale = (1,1,1) x curve(elapsed),
    /// then the next frame; finally (1,1,1) x the last key's value. Start it on a component that owns it.
    static Engine::Routine Bounce(Engine::Transform* transform, Engine::AnimationCurve curve);
    /// Fits a widget's rectangle into the display's safe area: its anchors become the safe area divided
    /// by the screen size (the scene's Engine::Display service; the whole screen when there is none).
    static void ApplySafeArea(Engine::UI::RectTransform& rect);
    /// Sets the physics and rendering layer of root and of every descendant, inactive ones included.
    static void SetLayerRecursively(Engine::Transform& root, int layer);
    /// The same red, green and blue with alpha = transparent.
    static Engine::Color GetWithTransparent(const Engine::Color& color, float transparent);
};

/// The three line segments of a debug arrow (shaft and two head lines), as start and end points: the
/// shaft runs from position along direction; the head lines start at the tip and point back at
/// +-headAngle degrees about the vertical axis from the reversed direction. Drawn only in debug views.
struct DebugArrow
{
    Engine::Vec3 shaftStart, shaftEnd, rightHeadEnd, leftHeadEnd;
    static DebugArrow Make(const Engine::Vec3& position, const Engine::Vec3& direction,
                           float headLength = 0.25f, float headAngle = 20.0f);
};

} // namespace Tarvik::Common
