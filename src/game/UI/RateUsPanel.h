#pragma once
// The rating prompt of the menu: the player picks stars, then rates; the top rating also opens the game's
// page in the app store. Rating ends the prompt for good; closing it counts a decline with its moment,
// which the popup manager's rule reads to decide when to ask again. The outcome is stored in the profile
// and reported ("rate_us"). Handlers run in the pointer phase (Update).

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/BasePopup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class UIConfig;
}
namespace Tarvik::Core
{
class IMeta;
}

namespace Tarvik::UI
{

/// What the panel's template names besides the close buttons (template kind "RateUsPanel").
struct RateUsPanelLinks
{
    Common::ObjectLink<Engine::UI::Button> rateButton;                ///< rates with the stars picked
    std::vector<Common::ObjectLink<Engine::UI::Button>> starsButtons; ///< one per star, lowest first
    Engine::Ref<Engine::SceneObject> selectStarsTextObject;           ///< hint to pick stars first
    Common::ObjectLink<Engine::UI::Text> rateButtonBaseText;          ///< the rate button's label
};

/// The pictures and colours of the panel (template fields of "RateUsPanel").
struct RateUsPanelLooks
{
    std::string baseStar = "StarEmpty";                                ///< a star not chosen
    std::string goldStar = "StarGold";                                 ///< a chosen star
    Engine::Color rateButtonBaseColor{0.24f, 0.78f, 0.35f, 1};         ///< the rate button once usable
    Engine::Color rateButtonDisabledColor{0.35f, 0.38f, 0.47f, 1};     ///< the rate button before a star
    Engine::Color rateButtonBaseTexColor{1, 1, 1, 1};                  ///< its label once usable
    Engine::Color rateButtonDisabledTextColor{0.70f, 0.72f, 0.78f, 1}; ///< its label before a star
};

class RateUsPanel : public Common::BasePopup
{
public:
    /// A panel on the objects its template named.
    RateUsPanel(Common::PopupLinks popupLinks, RateUsPanelLinks links, RateUsPanelLooks looks = {})
        : BasePopup(std::move(popupLinks)), links(std::move(links)), looks(std::move(looks))
    {
    }

    /// Keeps the flow (it outlives the panel); config is not used.
    void Setup(Core::IMeta& meta, const Configuration::UIConfig& config);
    /// The close buttons: a decline, counted with its moment, saved and reported, then the base step.
    void CloseButtonOnClick() override;
    /// The stars picked so far (0 = none).
    std::int32_t CurrentRate() const { return currentRate; }

protected:
    /// Creation: the rate button in its unusable look, the hint hidden, each star's handler registered.
    void OnCreate() override;
    /// The base enable step; no star is picked.
    void OnEnable() override;

private:
    void StarButtonOnClick(std::int32_t nm);
    void RateButtonDisabledOnClick();
    void RateButtonOnClick();
    void RateButtonAndGoToMarket();
    void RateButtonClick();
    void BindRateButton(void (RateUsPanel::*handler)());
    void PaintRateButton(bool usable);

    RateUsPanelLinks links;
    RateUsPanelLooks looks;
    std::int32_t currentRate = 0;
    Core::IMeta* meta = nullptr;
    const Configuration::UIConfig* uiConfig = nullptr;
    Engine::Subscription<> rateButtonSubscription;
};

} // namespace Tarvik::UI
