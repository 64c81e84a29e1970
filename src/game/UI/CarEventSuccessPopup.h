#pragma once
// The reward of the car event: the event car and a button that hands it out. Closed by its close buttons
// instead, nothing is handed out and the menu's claim button stays active.

#include "game/UI/Common/BasePopup.h"

#include <functional>
#include <string>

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

/// What the popup's template names besides the close buttons (template kind "CarEventSuccessPopup").
struct CarEventSuccessPopupLinks
{
    Common::ObjectLink<Engine::UI::Button> getItButton;                   ///< hands the car out
    Common::ObjectLink<Views::ProductPresenterView> productPresenterView; ///< the event car
};

class CarEventSuccessPopup : public Common::BasePopup
{
public:
    /// A popup on the objects its template named.
    CarEventSuccessPopup(Common::PopupLinks popupLinks, CarEventSuccessPopupLinks links)
        : BasePopup(std::move(popupLinks)), links(std::move(links))
    {
    }

    /// Shows the event car of carsConfig. The get-it button runs onUnlockNewCar with the car's template
    /// name, then disableEventRoot(false); either may be empty.
    void Setup(const Configuration::CarsConfig& carsConfig,
               std::function<void(const std::string&)> onUnlockNewCar,
               std::function<void(bool)> disableEventRoot);

private:
    void UnlockNewCar();

    CarEventSuccessPopupLinks links;
    const Configuration::CarsConfig* carsConfig = nullptr;
    std::function<void(const std::string&)> onUnlockNewCar;
    std::function<void(bool)> disableEventRoot;
    Engine::HandlerId getItHandler = 0;
};

} // namespace Tarvik::UI
