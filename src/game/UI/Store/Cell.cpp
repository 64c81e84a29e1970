/*
 * Drives the parts common to the store's cells and builds the car model behind a shop cell's
 * picture. Whether a cell is highlighted or locked is not stored in the cell: it is read back from
 * the linked objects' active state. For a shop cell the model also acts as the switch for clicks,
 * which are raised only once MakeModel has placed one.
 */
#include "game/UI/Store/Cell.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common/SceneExtensions.h"
#include "game/Core/CarView.h"
#include "game/UI/Store/CarPicture.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

void Cell::Awake()
{
    if (Engine::UI::Button* button = fields.button.Get())
    {
        AddOnEnableSubscription(*button, [this] { ButtonOnClick(); });
    }
}

void Cell::Highlight(bool on)
{
    Common::SetLinkedActive(fields.highlighting.Get(), on);
}

// A cell whose template names no highlight object reports false even after Highlight(true).
bool Cell::IsHighlighted() const
{
    const Engine::SceneObject* highlight = fields.highlighting.Get();
    return highlight != nullptr && highlight->ActiveSelf();
}

Engine::UI::Button* Cell::Button() const
{
    return fields.button.Get();
}

// A cell without a lock object counts as unlocked.
bool Cell::IsLocked() const
{
    const Engine::SceneObject* lock = fields.lockedImage.Get();
    return lock != nullptr && lock->ActiveSelf();
}

void Cell::SetLocked(bool locked)
{
    Common::SetLinkedActive(fields.lockedImage.Get(), locked);
}

void Cell::SetName(const std::string& name)
{
    Engine::SceneObject* label = fields.nameLabel.Get();
    if (auto* text = label ? label->GetComponent<Engine::UI::Text>() : nullptr)
    {
        // Template names carry a kind prefix ("Skin_Comet"); the player reads the part after it.
        const auto cut = name.find('_');
        // Cuts at the first underscore only: "Skin_Comet" shows "Comet", "Skin_Red_Fox" shows
        // "Red_Fox", and a name without one is shown whole.
        text->SetContent(cut == std::string::npos ? name : name.substr(cut + 1));
    }
}

// Null before MakeModel, after a missing template, and when the model has no CarView.
Core::CarView* ShopCell::CarModel() const
{
    Engine::SceneObject* model = carModel.Get();
    return model ? model->GetComponent<Core::CarView>() : nullptr;
}

void ShopCell::ButtonOnClick()
{
    if (Core::CarView* model = CarModel())
    {
        OnCellClick.Raise(*this, *model);
    }
}

// Has no guard against a second call, which would place a second model; the callers test CarModel
// first. The product id and the name are set before the template check, so an unpictured cell
// still has both.
void ShopCell::MakeModel(const std::string& skinTemplate)
{
    SetProductId(skinTemplate);
    SetName(skinTemplate);
    // An interface shown without the car templates (a scene of screens alone) lists the item unpictured.
    if (!GetScene().GetTemplates().Has(skinTemplate))
    {
        spdlog::warn("ShopCell: no template '{}' to picture", skinTemplate);
        return;
    }
    Engine::SceneObject* holder = shop.skinHolder.Get();
    // Without a holder the model stands directly under the cell.
    Engine::SceneObject& model =
        GetScene().Instantiate(skinTemplate, holder ? &holder->GetTransform() : &GetTransform());
    Tarvik::Common::SceneExtensions::SetLayerRecursively(model.GetTransform(), shop.uiLayer);
    Engine::UI::Image* picture = fields.picture.Get();
    if (picture != nullptr)
    {
        // The cell shows the car itself, in the skin's own colours.
        picture->SetPicture(CarPicture(model, skinTemplate));
        // White leaves the picture's colours untinted.
        picture->SetColor(Engine::Color::White());
    }
    for (Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>())
    {
        renderer->SetVisible(false);
    }
    carModel = &model;
}

} // namespace Tarvik::UI
