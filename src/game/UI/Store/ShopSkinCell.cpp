/*
 * Fills the two kinds of car cells on top of MakeModel. The presence of a car model marks a cell
 * as filled, and later SetVisual calls then return at once. Ownership shows only in the lock and
 * price objects, which SetBoughtVisual hides after a purchase.
 */
#include "game/UI/Store/ShopSkinCell.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tarvik::UI
{

void ShopSkinCell::SetVisual(const std::string& skinTemplate, std::int32_t cost, bool owned)
{
    // If no model could be made, this stays null and a later call fills the cell again.
    if (CarModel() != nullptr)
    {
        return;
    }
    MakeModel(skinTemplate);
    SetLocked(!owned);
    Common::SetLinkedActive(skin.costRoot.Get(), !owned);
    if (Engine::UI::Text* label = skin.costLabel.Get())
    {
        label->SetContent(std::to_string(cost));
    }
}

void ShopSkinCell::SetBoughtVisual()
{
    SetLocked(false);
    Common::SetLinkedActive(skin.costRoot.Get(), false);
}

bool ShopSkinCell::IsPriceShown() const
{
    const Engine::SceneObject* root = skin.costRoot.Get();
    return root != nullptr && root->ActiveSelf();
}

std::string ShopSkinCell::PriceText() const
{
    const Engine::UI::Text* label = skin.costLabel.Get();
    return label ? label->Content() : std::string();
}

void ShopPremiumSkinCell::SetVisual(const std::string& carTemplate)
{
    if (CarModel() != nullptr)
    {
        return;
    }
    MakeModel(carTemplate);
    SetLocked(false);
}

} // namespace Tarvik::UI
