#pragma once
// Shows a car inside a popup or a panel of the interface. The car's template is instantiated under the
// view's model holder, which the template keeps inactive: the renderer draws every layer in every camera, so
// a live model there would stand in the world. A car picture painted in the model's body colour, with its
// name, stands for it on the interface.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/ObjectLink.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class ModelPreviewTransformInfo;
}

namespace Tarvik::UI::Views
{

/// What the template names (template kind "ProductPresenterView").
struct ProductPresenterLinks
{
    Engine::Ref<Engine::SceneObject> productRootTransform; ///< the (inactive) object the model is made under
    Common::ObjectLink<Engine::UI::Image> productImage;    ///< the car picture, tinted in the body colour
    Common::ObjectLink<Engine::UI::Text> productNameText;  ///< the car's name; may be empty
    int productLayerForCamera = 5;                         ///< the layer the model and its children go on
};

class ProductPresenterView : public Engine::Component
{
public:
    /// A presenter on the objects its template named.
    explicit ProductPresenterView(ProductPresenterLinks links) : links(std::move(links)) {}

    /// Shows productPrefab (a car template), replacing the car an earlier call showed; with transformInfo
    /// the model is moved by its offset (world units) and scaled by its scale.
    void Setup(const std::string& productPrefab,
               const Configuration::ModelPreviewTransformInfo* transformInfo);

    /// The model of the last Setup, or null.
    Engine::SceneObject* Product() const { return product.Get(); }
    /// The name a player reads for a car template: the part after the first '_' ("Event_Goldbug" ->
    /// "Goldbug").
    static std::string DisplayName(const std::string& templateName);

private:
    ProductPresenterLinks links;
    Engine::Ref<Engine::SceneObject> product;
};

} // namespace Tarvik::UI::Views
