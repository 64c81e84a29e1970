#pragma once
// The picture of a car model for the store's cells and the car event's panel: every mesh of the model
// seen from its front right and a little above, each face shaded by one light, drawn back to front as
// flat polygons. Built once per car template and shared, so opening the store again costs nothing.

#include "engine/ui/VectorPicture.h"

#include <memory>
#include <string>

namespace Engine
{
class SceneObject;
}

namespace Tarvik::UI
{

/// The picture of the model standing at model (its meshes as they are now, hidden or not), cached under
/// key (the model's template name); an empty picture when the model has no mesh.
std::shared_ptr<const Engine::UI::VectorPicture> CarPicture(const Engine::SceneObject& model,
                                                            const std::string& key);

} // namespace Tarvik::UI
