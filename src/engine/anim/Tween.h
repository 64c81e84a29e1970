#pragma once
// Tweens: a value driven from where it is to a target over a duration with an easing, on the scene's
// scheduler (resumed in the routine phase of each frame). Move, local move, rotate, local rotate,
// scale and colour tweens, plus a generic float tween. A tween whose target is destroyed ends quietly;
// Kill stops it where it is.

#include "engine/anim/Easing.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"

#include <functional>
#include <memory>

namespace Engine
{

class Scene;
class Transform;

namespace Detail
{
struct TweenState;
}

/// Handle to a running tween; settings made right after creation apply before its first frame.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenState> s) : state(std::move(s)) {}

    /// Easing of the progress (default DEFAULT_EASE).
    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween starts; its start value is read when it starts.
    Tween& SetDelay(float seconds);
    /// Counts unscaled time instead of scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    /// Called once when the tween reaches its end (not when killed or when its target is gone).
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween where it is; with complete, jumps to the end first and calls OnComplete.
    void Kill(bool complete = false);
    /// True until the tween completes or is killed.
    bool IsActive() const;

private:
    std::shared_ptr<Detail::TweenState> state;
};

namespace Tweens
{
/// World position to `to` over `duration` seconds.
Tween Move(Transform& target, const Vec3& to, float duration);
/// Local position to `to`.
Tween LocalMove(Transform& target, const Vec3& to, float duration);
/// World rotation to `to` (short path).
Tween Rotate(Transform& target, const Quat& to, float duration);
/// Local rotation to `to` (short path).
Tween LocalRotate(Transform& target, const Quat& to, float duration);
/// Local scale to `to`.
Tween Scale(Transform& target, const Vec3& to, float duration);
/// A colour read and written through accessors, to `to`; ends when `alive` (if given) turns false.
Tween ColorTo(Scene& scene, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
              float duration, std::function<bool()> alive = nullptr);
/// A float read and written through accessors, to `to`.
Tween FloatTo(Scene& scene, std::function<float()> get, std::function<void(float)> set, float to,
              float duration, std::function<bool()> alive = nullptr);
} // namespace Tweens

} // namespace Engine
