/*
 * Setup shows the car and wires the button; a click then hands the car out, switches the event
 * root off and closes the popup, in that order. The configuration is kept by pointer and read
 * again at the click, so it must outlive the popup.
 */
#include "game/UI/CarEventSuccessPopup.h"

#include "engine/ui/Button.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Core/SoundManager.h"
#include "game/UI/Views/ProductPresenterView.h"

namespace Tarvik::UI
{

void CarEventSuccessPopup::Setup(const Configuration::CarsConfig& config,
                                 std::function<void(const std::string&)> onUnlock,
                                 std::function<void(bool)> disableRoot)
{
    carsConfig = &config;
    onUnlockNewCar = std::move(onUnlock);
    disableEventRoot = std::move(disableRoot);
    if (Views::ProductPresenterView* presenter = links.productPresenterView.Get())
    {
        presenter->Setup(config.RewardedCar(), nullptr);
    }
    if (Engine::UI::Button* button = links.getItButton.Get())
    {
        // The previous handler goes first, so calling Setup again leaves one handler and a click
        // hands the car out once.
        button->Click.Remove(getItHandler);
        getItHandler = button->Click.Add([this] { UnlockNewCar(); });
    }
}

void CarEventSuccessPopup::UnlockNewCar()
{
    // Closing does not detach this handler, so a click during the close animation is stopped here.
    if (!IsShow())
    {
        return;
    }
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    if (onUnlockNewCar && carsConfig != nullptr)
    {
        onUnlockNewCar(carsConfig->RewardedCar());
    }
    if (disableEventRoot)
    {
        disableEventRoot(false);
    }
    ClosePopup();
}

} // namespace Tarvik::UI
