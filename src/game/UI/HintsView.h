#pragma once
// The short floating "+N" hint over a car that picked something up: the text rises while text and icon fade
// by a curve, and the hint destroys itself when its time is over. It advances once per physics step.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine
{
class MeshRenderer;
class SceneObject;
class TextMesh;
} // namespace Engine

namespace Tarvik::UI
{

/// How a hint template moves and fades.
struct HintsViewFields
{
    float pickUpMovementDistance = 0.0f;              ///< how far the text rises, world units
    float pickUpMovementTime = 0.0f;                  ///< seconds the hint lives
    Engine::AnimationCurve transparentAnimationCurve; ///< opacity over the normalised time 0..1
};

/// The component of every hint template.
class HintsView : public Engine::Component
{
public:
    /// A hint whose value shows in the TextMesh of hintTextObject and whose picture is the MeshRenderer of
    /// iconObject (either object may be null; the components are looked up when used).
    HintsView(HintsViewFields settings, Engine::Ref<Engine::SceneObject> hintTextObject,
              Engine::Ref<Engine::SceneObject> iconObject);

    /// Shows "+{value}" (a whole value without decimals) and starts the rise; the hint is gone at the first
    /// physics step after pickUpMovementTime seconds.
    void Setup(float pickUpValue);

    /// Seconds of physics steps the running hint has advanced.
    float TransparentAnimationCurveTotalTime() const { return transparentAnimationCurveTotalTime; }
    /// The text label, or null.
    Engine::TextMesh* HintText() const;
    /// The icon, or null.
    Engine::MeshRenderer* Icon() const;
    /// The movement and fading settings.
    const HintsViewFields& Settings() const { return settings; }

private:
    Engine::Routine AnimatePickUpHint();
    void SetOpacity(float alpha);

    HintsViewFields settings;
    Engine::Ref<Engine::SceneObject> hintTextObject;
    Engine::Ref<Engine::SceneObject> iconObject;
    float transparentAnimationCurveTotalTime = 0.0f;
    Engine::RoutineHandle animation;
};

} // namespace Tarvik::UI
