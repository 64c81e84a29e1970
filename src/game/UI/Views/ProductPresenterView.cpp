/*
 * Puts an instance of a car template under a holder object and shows a tinted picture and a name
 * for it. Setup removes the previous model first, then sets the name, makes the new model, places
 * it on its layer and tints the picture from the renderer that FindBody picks. A missing holder or
 * an unknown template ends Setup early with a logged error and leaves product empty.
 */
#include "game/UI/Views/ProductPresenterView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common/SceneExtensions.h"
#include "game/Configuration/ModelPreviewTransformInfo.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI::Views
{
namespace
{

/// The colour of the model's body: the renderer on the object named "Body", else the first one found.
const Engine::MeshRenderer* FindBody(Engine::Transform& root)
{
    // Searches depth first below root; a renderer on root itself is not considered. A "Body" at
    // any depth wins over renderers met earlier, which are only remembered as the fallback.
    const Engine::MeshRenderer* first = nullptr;
    for (Engine::Transform* child : root.Children())
    {
        Engine::SceneObject& object = child->GetSceneObject();
        if (const auto* renderer = object.GetComponent<Engine::MeshRenderer>())
        {
            if (object.Name() == "Body")
            {
                return renderer;
            }
            first = first ? first : renderer;
        }
        if (const Engine::MeshRenderer* below = FindBody(*child))
        {
            // The recursive call may have returned its own fallback, so the name is checked again
            // before the search stops.
            if (below->GetSceneObject().Name() == "Body")
            {
                return below;
            }
            first = first ? first : below;
        }
    }
    return first;
}

} // namespace

std::string ProductPresenterView::DisplayName(const std::string& templateName)
{
    // Only the first underscore cuts: "Event_Gold_Bug" gives "Gold_Bug". A name without one, or
    // one like "Event_" with nothing after it, comes back whole, not empty.
    const std::size_t cut = templateName.find('_');
    return cut == std::string::npos || cut + 1 == templateName.size() ? templateName
                                                                      : templateName.substr(cut + 1);
}

void ProductPresenterView::Setup(const std::string& productPrefab,
                                 const Configuration::ModelPreviewTransformInfo* transformInfo)
{
    // Runs before the checks below, so a Setup that fails does not leave the earlier model in
    // place.
    if (Engine::SceneObject* old = product.Get())
    {
        GetScene().Destroy(*old);
        product.Reset();
    }
    Engine::SceneObject* holder = links.productRootTransform.Get();
    if (holder == nullptr)
    {
        spdlog::error("[UI] Product presenter '{}' has no model holder; '{}' is not shown.",
                      GetSceneObject().Name(), productPrefab);
        return;
    }
    if (Engine::UI::Text* text = links.productNameText.Get())
    {
        text->SetContent(DisplayName(productPrefab));
    }
    if (!GetScene().GetTemplates().Has(productPrefab))
    {
        spdlog::error("[UI] No car template named '{}'; the presenter '{}' shows its name only.",
                      productPrefab, GetSceneObject().Name());
        return;
    }
    Engine::SceneObject& model = GetScene().Instantiate(productPrefab, &holder->GetTransform());
    if (transformInfo != nullptr)
    {
        // The offset is added to the position the template gave, while the scale replaces the
        // template's own.
        model.GetTransform().SetPosition(model.GetTransform().Position() + transformInfo->Offset());
        model.GetTransform().SetLocalScale(Engine::Vec3(1.0f) * transformInfo->Scale());
    }
    Tarvik::Common::SceneExtensions::SetLayerRecursively(model.GetTransform(), links.productLayerForCamera);
    product = model;
    if (Engine::UI::Image* image = links.productImage.Get())
    {
        const Engine::MeshRenderer* body = FindBody(model.GetTransform());
        image->SetSprite("Car");
        // White is used when no renderer is found below the model's root or when the renderer has
        // no shared material.
        image->SetColor(body && body->SharedMaterial() ? body->SharedMaterial()->color
                                                       : Engine::Color::White());
    }
}

} // namespace Tarvik::UI::Views
