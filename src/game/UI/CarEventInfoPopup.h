#pragma once
// The introduction of the car event, shown on the first menu of a profile: the event car and how many wins
// it takes. Its OK button closes it like the close buttons do.

#include "game/UI/Common/BasePopup.h"

#include <functional>

namespace Engine::UI
{
class Text;
}
namespace Tarvik::Configuration
{
class CarsConfig;
}
namespace Tarvik::UI::Views
{
class ProductPresenterView;
}

namespace Tarvik::UI
{

/// What the popup's template names besides the close buttons (template kind "CarEventInfoPopup").
struct CarEventInfoPopupLinks
{
    Common::ObjectLink<Engine::UI::Text> descriptionText;                 ///< the event's description
    Common::ObjectLink<Engine::UI::Button> okCloseButton;                 ///< a third close button
    Common::ObjectLink<Views::ProductPresenterView> productPresenterView; ///< the event car
};

class CarEventInfoPopup : public Common::BasePopup
{
public:
    /// A popup on the objects its template named.
    CarEventInfoPopup(Common::PopupLinks popupLinks, CarEventInfoPopupLinks links)
        : BasePopup(std::move(popupLinks)), links(std::move(links))
    {
    }

    /// Fills the popup from the catalogue's event settings: the description's "{0}" becomes the wins
    /// needed. callbackOnClose (may be empty) runs when the popup is closed, by any of its buttons.
    void Setup(const Configuration::CarsConfig& carsConfig, std::function<void()> callbackOnClose);

    /// Runs the close callback, then the base close step.
    void CloseButtonOnClick() override;

protected:
    /// Creation: the OK button closes the popup too.
    void OnCreate() override;

private:
    CarEventInfoPopupLinks links;
    std::function<void()> callbackOnClose;
};

} // namespace Tarvik::UI
