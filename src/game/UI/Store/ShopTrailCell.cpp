#include "game/UI/Store/ShopTrailCell.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configuration/TrailConfigObject.h"

#include <optional>

namespace Tarvik::UI
{

namespace
{

/// The colour a trail shows for most of a particle's life, read from its template.
std::optional<Engine::Color> TrailColour(Engine::Scene& scene, const std::string& trailTemplate)
{
    if (!scene.GetTemplates().Has(trailTemplate))
    {
        return std::nullopt;
    }
    // The template is built only to read its settings: a stopped effect that goes away at once.
    Engine::SceneObject& probe = scene.Instantiate(trailTemplate);
    probe.SetActive(false);
    std::optional<Engine::Color> colour;
    if (const auto* effect = probe.GetComponentInChildren<Engine::ParticleEffect>(true))
    {
        colour = effect->Settings().colorOverLifetime.Evaluate(0.3f);
        colour->a = 1.0f;
    }
    scene.Destroy(probe);
    return colour;
}

} // namespace

const std::string& ShopTrailCell::ProductId() const
{
    static const std::string none;
    return trailConfig ? trailConfig->Trail() : none;
}

void ShopTrailCell::SetVisual(const Configuration::TrailConfigObject& config, bool owned, bool isDefault)
{
    if (trailConfig != nullptr)
    {
        return;
    }
    trailConfig = &config;
    isDefaultTrail = isDefault;
    SetLocked(!owned);
    Common::SetLinkedActive(trail.priceRoot.Get(), !owned);
    SetName(config.Trail());
    Engine::UI::Image* icon = fields.picture.Get();
    if (icon && !isDefault)
    {
        if (const auto colour = TrailColour(GetScene(), config.Trail()))
        {
            icon->SetColor(*colour);
        }
    }
    if (Engine::UI::Text* label = trail.costLabel.Get())
    {
        label->SetContent(std::to_string(config.Cost()));
    }
}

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

void ShopTrailCell::ButtonOnClick()
{
    if (trailConfig != nullptr)
    {
        OnCellClick.Raise(*this, *trailConfig);
    }
}

} // namespace Tarvik::UI
