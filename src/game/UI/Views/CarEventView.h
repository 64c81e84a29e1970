#pragma once
// The car event panel of the menu: the event car, the wins so far against the wins needed, and the claim
// button that hands the car out once enough matches were won.

#include "engine/core/Color.h"
#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class CarsConfig;
}

namespace Tarvik::UI::Common
{
class BounceButtonClickAnimation;
}

namespace Tarvik::UI::Views
{

class ProductPresenterView;

/// What the template names (template kind "CarEventView").
struct CarEventViewLinks
{
    Engine::Ref<Engine::SceneObject> root;                       ///< the whole event panel
    Common::ObjectLink<Engine::UI::Image> fillingViewImage;      ///< progress bar, a filled image 0..1
    Common::ObjectLink<Engine::UI::Text> filledAmountText;       ///< "wins/needed", or textGetIt
    Common::ObjectLink<ProductPresenterView> rewardCarPresenter; ///< shows the event car
    Common::ObjectLink<Engine::UI::Button> getRewardedCarButton; ///< claims the car
    Common::ObjectLink<Common::BounceButtonClickAnimation>
        getRewardedCarButtonBounce;    ///< the claim button's idle bounce, on only while claimable
    std::string textGetIt = "GET IT!"; ///< shown instead of the count when the car can be claimed
    Engine::Color waitingClaimColor{0.33f, 0.36f, 0.47f, 1}; ///< the claim button's face until the car is won
};

class CarEventView : public Common::BaseView
{
public:
    /// A panel on the objects its template named.
    explicit CarEventView(CarEventViewLinks links) : links(std::move(links)) {}

    /// Shows the event car of carEventConfig (replacing an earlier one), the claim button off and no wins.
    /// onUnlockNewCar runs with the car's template name when the player claims it.
    void Setup(const Configuration::CarsConfig& carEventConfig,
               std::function<void(const std::string&)> onUnlockNewCar);
    /// The wins so far against the configured wins needed.
    void Progress(std::int32_t winCount);
    /// Switches the claim button (and its bounce) on or off; off, its face is dimmed; on, the count gives
    /// way to textGetIt.
    void SetActiveRewardButton(bool isActive);
    /// Shows or hides the whole panel.
    void SetActiveRoot(bool isActive);

protected:
    /// Creation: registers the claim button's handler.
    void Awake() override;

private:
    void ShowSuccessPopup();

    CarEventViewLinks links;
    const Configuration::CarsConfig* carEventConfig = nullptr;
    std::function<void(const std::string&)> onUnlockNewCar;
    std::optional<Engine::Color> claimColor; ///< the claim button's face from its template
};

} // namespace Tarvik::UI::Views
