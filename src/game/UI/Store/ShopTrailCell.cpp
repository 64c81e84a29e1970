/*
 * Shows a trail for sale, with its icon, price and lock, and reports clicks on it. The pointer to
 * the trail's configuration is the state everything hangs on: until SetVisual sets it, the product
 * id is empty and clicks are ignored, and afterwards further SetVisual calls do nothing.
 */
#include "game/UI/Store/ShopTrailCell.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configuration/TrailConfigObject.h"

namespace Tarvik::UI
{

const std::string& ShopTrailCell::ProductId() const
{
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    return trailConfig ? trailConfig->Trail() : none;
}

void ShopTrailCell::SetVisual(const Configuration::TrailConfigObject& config, bool owned, bool isDefault)
{
    if (trailConfig != nullptr)
    {
        return;
    }
    // Only the address is kept, so the configuration must outlive the cell.
    trailConfig = &config;
    isDefaultTrail = isDefault;
    SetLocked(!owned);
    Common::SetLinkedActive(trail.priceRoot.Get(), !owned);
    SetName(config.Trail());
    Engine::UI::Image* icon = fields.picture.Get();
    if (icon && !isDefault)
    {
        // The default cell keeps the picture its template gives it.
        icon->SetSprite(config.TrailSprite());
        icon->SetColor(Engine::Color::White());
    }
    if (Engine::UI::Text* label = trail.costLabel.Get())
    {
        label->SetContent(std::to_string(config.Cost()));
    }
}

// The label keeps its text, so PriceText still gives the cost after the price block is hidden.
void ShopTrailCell::SetBoughtVisual()
{
    SetLocked(false);
    Common::SetLinkedActive(trail.priceRoot.Get(), false);
}

bool ShopTrailCell::IsPriceShown() const
{
    const Engine::SceneObject* root = trail.priceRoot.Get();
    return root != nullptr && root->ActiveSelf();
}

std::string ShopTrailCell::PriceText() const
{
    const Engine::UI::Text* label = trail.costLabel.Get();
    return label ? label->Content() : std::string();
}

// Passes on the trail's configuration, since a trail cell has no car model to report.
void ShopTrailCell::ButtonOnClick()
{
    if (trailConfig != nullptr)
    {
        OnCellClick.Raise(*this, *trailConfig);
    }
}

} // namespace Tarvik::UI
