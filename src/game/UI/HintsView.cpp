/*
 * Plays a rising, fading pickup hint and destroys its object at the end. Setup writes the value,
 * rewinds the elapsed time and starts the routine, which on each physics step moves the text and
 * sets the opacity of text and picture from a curve. Both are looked up at each use, so either may
 * be missing while the timing runs on.
 */
#include "game/UI/HintsView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvik::UI
{

HintsView::HintsView(HintsViewFields values, Engine::Ref<Engine::SceneObject> textObject,
                     Engine::Ref<Engine::SceneObject> pictureObject)
    : settings(std::move(values)), hintTextObject(std::move(textObject)), iconObject(std::move(pictureObject))
{
}

Engine::TextMesh* HintsView::HintText() const
{
    Engine::SceneObject* object = hintTextObject.Get();
    return object ? object->GetComponent<Engine::TextMesh>() : nullptr;
}

Engine::MeshRenderer* HintsView::Icon() const
{
    Engine::SceneObject* object = iconObject.Get();
    return object ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
}

void HintsView::Setup(float pickUpValue)
{
    if (Engine::TextMesh* text = HintText())
    {
        // The shortest form that reads back as the value: a whole value prints without decimals.
        text->SetText(fmt::format("+{}", pickUpValue));
    }
    transparentAnimationCurveTotalTime = 0.0f;
    // An earlier routine has to stop first: two of them would advance the same elapsed time and
    // play the hint at double speed.
    animation.Stop();
    animation = StartRoutine(AnimatePickUpHint());
}

void HintsView::SetOpacity(float alpha)
{
    if (Engine::MeshRenderer* picture = Icon())
    {
        picture->GetMaterial().color.a = alpha;
    }
    if (Engine::TextMesh* text = HintText())
    {
        Engine::Color color = text->TextColor();
        // Only the alpha is replaced; the colour is read back first so that its other channels are
        // kept.
        color.a = alpha;
        text->SetTextColor(color);
    }
}

Engine::Routine HintsView::AnimatePickUpHint()
{
    Engine::TextMesh* label = HintText();
    Engine::Transform* textTransform = label ? &label->GetTransform() : nullptr;
    // Both end points are fixed once, and each step interpolates between them instead of adding to
    // the last position. A Setup in mid-flight starts again from wherever the text is by then.
    const Engine::Vec3 start = textTransform ? textTransform->Position() : Engine::Vec3(0.0f);
    const Engine::Vec3 final = start + Engine::Math::UP * settings.pickUpMovementDistance;
    while (true)
    {
        // The comparison is strict, so the end position is still shown. With a time of 1 and steps
        // of 0.25, the hint is drawn at 0, 0.25, 0.5, 0.75 and 1, then destroyed at 1.25.
        if (transparentAnimationCurveTotalTime > settings.pickUpMovementTime)
        {
            // The hint's only routine ends here; the object goes at the end of the frame.
            GetScene().Destroy(GetSceneObject());
            co_return;
        }
        // A movement time of 0 would divide by zero. Using 1 instead shows the end state for one
        // step, after which the elapsed time exceeds 0 and the hint ends.
        const float u = settings.pickUpMovementTime > 0.0f
                            ? transparentAnimationCurveTotalTime / settings.pickUpMovementTime
                            : 1.0f;
        if (Engine::TextMesh* text = HintText())
        {
            text->GetTransform().SetPosition(Engine::Math::Lerp(start, final, std::clamp(u, 0.0f, 1.0f)));
        }
        SetOpacity(std::clamp(settings.transparentAnimationCurve.Evaluate(u), 0.0f, 1.0f));
        // The fixed step matches the wait below, which resumes once per physics step, so the speed
        // does not depend on the frame rate.
        transparentAnimationCurveTotalTime += GetTime().FixedDeltaTime();
        co_await Engine::NextPhysicsStep();
    }
}

} // namespace Tarvik::UI
