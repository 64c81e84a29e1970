#pragma once
// Where an animation track writes: the object a path names and the property on it.

#include "engine/ui/AnimationClip.h"

#include <string>

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{

/// The owner itself for an empty path, else the descendant the path names ("Panel/Icon"), or null.
SceneObject* FindAnimatedObject(SceneObject& owner, const std::string& path);
/// True when the object has what the property needs (a RectTransform for positions, a CanvasGroup for
/// alpha; scales always).
bool CanAnimate(const SceneObject& object, AnimatedProperty property);
/// Writes one animated value; a property the object cannot take is skipped.
void WriteAnimatedProperty(SceneObject& object, AnimatedProperty property, float value);

} // namespace Engine::UI
