/*
 * Runs tweens as coroutines on the scene's scheduler. Each factory in Tweens packs its getter and
 * setter into a begin function, and Launch stores that in a TweenState shared by the returned
 * handle and the RunTween routine. The routine waits out the delay, calls begin to read the start
 * value, then applies eased progress once a frame until the duration has passed. The handle's
 * setters write to the same state, and Kill ends the tween from outside. Both sides use the
 * finished flag to see that it is over.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

#include <algorithm>

namespace Engine
{

namespace Detail
{
struct TweenState
{
    Scene* scene = nullptr;
    Ease ease = DEFAULT_EASE;
    float delay = 0;
    float duration = 0;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    // Empty means there is no target to watch; callers test for that before calling it.
    std::function<bool()> alive;
    /// Reads the start value and returns the function that applies eased progress 0..1.
    std::function<std::function<void(float)>()> begin;
    // Empty until Start has run, so Start must come before the first apply.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    TaskHandle task;

    void Start()
    {
        started = true;
        apply = begin();
    }
    void Complete()
    {
        // Set before the callback runs, so a Kill from inside the callback returns at once.
        finished = true;
        if (onComplete)
        {
            // Moving the callback to a local lets it run at most once and keeps it intact if it
            // sets a new OnComplete on its own tween.
            auto callback = std::move(onComplete);
            callback();
        }
    }
};
} // namespace Detail

namespace
{
using Detail::TweenState;

// The state is taken by value so that the coroutine frame shares ownership; the tween keeps
// running after its handle is dropped.
Routine RunTween(std::shared_ptr<TweenState> s)
{
    co_await NextFrame(); // settings made right after creation apply from the start
    if (s->delay > 0)
    {
        co_await (s->unscaled ? WaitRealtime(s->delay) : WaitSeconds(s->delay));
    }
    // The tween may have been killed or lost its target during the waits, so this is checked
    // before begin reads the start value.
    if (s->finished || (s->alive && !s->alive()))
    {
        s->finished = true;
        co_return;
    }
    s->Start();
    float elapsed = 0;
    // With duration 0.5 and frames of 0.2 s, the progress before easing is 0.4, 0.8 and then 1.2
    // clamped to 1, so the last step lands on the target.
    while (elapsed < s->duration)
    {
        co_await NextFrame();
        if (s->finished || (s->alive && !s->alive()))
        {
            s->finished = true;
            co_return;
        }
        const Time& time = s->scene->GetTime();
        // Ease and clock are read from the state each frame, so changing them mid-run affects the
        // following steps.
        elapsed += s->unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
        s->apply(Evaluate(s->ease, std::min(1.0f, elapsed / s->duration)));
    }
    // A zero duration skips the loop, and with it the division by duration; the target value is
    // set here instead.
    if (s->duration <= 0)
    {
        s->apply(1.0f);
    }
    s->Complete();
}

Tween Launch(Scene& scene, float duration, std::function<bool()> alive,
             std::function<std::function<void(float)>()> begin)
{
    auto state = std::make_shared<TweenState>();
    state->scene = &scene;
    // Negative durations become 0, which jumps straight to the end value.
    state->duration = std::max(0.0f, duration);
    state->alive = std::move(alive);
    state->begin = std::move(begin);
    state->task = scene.GetScheduler().Start(RunTween(state));
    return Tween(state);
}

std::function<bool()> AliveWhile(Transform& target)
{
    return [ref = Ref<Transform>(target)] { return static_cast<bool>(ref); };
}
} // namespace

Tween& Tween::SetEase(Ease ease)
{
    if (state)
    {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // An empty handle ignores its setters. The delay is read once, after the routine's first
    // frame, so a later call has no effect.
    if (state)
    {
        state->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (state)
    {
        state->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (state)
    {
        state->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete)
{
    if (!state || state->finished)
    {
        return;
    }
    // The routine is stopped first so that it cannot resume and apply another step after this one.
    state->task.Stop();
    // The end value is written only while the target is alive, because the setters may use a raw
    // pointer to it.
    if (complete && (!state->alive || state->alive()))
    {
        // A tween killed during its delay has no apply function yet, so it is started here to read
        // the start value and create one.
        if (!state->started)
        {
            state->Start();
        }
        state->apply(1.0f);
        state->Complete();
    }
    state->finished = true;
}

bool Tween::IsActive() const
{
    return state && !state->finished;
}

namespace Tweens
{

namespace
{
/// A tween of one transform property read with get, written with set and blended with mix.
template <typename T, typename Get, typename Set, typename Mix>
Tween TransformTween(Transform& target, const T& to, float duration, Get get, Set set, Mix mix)
{
    // The raw pointer is used only by begin and apply, which RunTween and Kill call after the
    // alive check.
    Transform* t = &target;
    return Launch(target.GetSceneObject().GetScene(), duration, AliveWhile(target),
                  [t, to, get, set, mix]
                  {
                      const T from = (t->*get)();
                      return std::function<void(float)>([t, from, to, set, mix](float p)
                                                        { (t->*set)(mix(from, to, p)); });
                  });
}

Vec3 MixVector(const Vec3& from, const Vec3& to, float p)
{
    return from + (to - from) * p;
}
Quat MixRotation(const Quat& from, const Quat& to, float p)
{
    return Math::Slerp(from, to, p);
}
} // namespace

Tween Move(Transform& target, const Vec3& to, float duration)
{
    return TransformTween(target, to, duration, &Transform::Position, &Transform::SetPosition, MixVector);
}

Tween LocalMove(Transform& target, const Vec3& to, float duration)
{
    return TransformTween(target, to, duration, &Transform::LocalPosition, &Transform::SetLocalPosition,
                          MixVector);
}

Tween Rotate(Transform& target, const Quat& to, float duration)
{
    return TransformTween(target, to, duration, &Transform::Rotation, &Transform::SetRotation, MixRotation);
}

Tween LocalRotate(Transform& target, const Quat& to, float duration)
{
    return TransformTween(target, to, duration, &Transform::LocalRotation, &Transform::SetLocalRotation,
                          MixRotation);
}

Tween Scale(Transform& target, const Vec3& to, float duration)
{
    return TransformTween(target, to, duration, &Transform::LocalScale, &Transform::SetLocalScale, MixVector);
}

Tween ColorTo(Scene& scene, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
              float duration, std::function<bool()> alive)
{
    return Launch(scene, duration, std::move(alive),
                  [get = std::move(get), set = std::move(set), to]
                  {
                      // The start colour is read once, when the tween starts, so changes made
                      // during the delay are taken into account.
                      const Color from = get();
                      return std::function<void(float)>(
                          [set, from, to](float p)
                          {
                              set(Color(from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
                                        from.b + (to.b - from.b) * p, from.a + (to.a - from.a) * p));
                          });
                  });
}

Tween FloatTo(Scene& scene, std::function<float()> get, std::function<void(float)> set, float to,
              float duration, std::function<bool()> alive)
{
    // Without an alive function nothing ends the tween early except Kill, so whatever get and set
    // refer to must last until it is over.
    return Launch(scene, duration, std::move(alive),
                  [get = std::move(get), set = std::move(set), to]
                  {
                      const float from = get();
                      return std::function<void(float)>([set, from, to](float p)
                                                        { set(from + (to - from) * p); });
                  });
}

} // namespace Tweens
} // namespace Engine
