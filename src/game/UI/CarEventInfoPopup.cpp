/*
 * Fills the event's text and car once in Setup, then sends the OK button and both inherited close
 * buttons through one override, so the callback runs the same way for each.
 */
#include "game/UI/CarEventInfoPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Configuration/CarsConfig.h"
#include "game/UI/Views/ProductPresenterView.h"

#include <string>

namespace Tarvik::UI
{

void CarEventInfoPopup::OnCreate()
{
    if (Engine::UI::Button* button = links.okCloseButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { CloseButtonOnClick(); });
    }
}

void CarEventInfoPopup::Setup(const Configuration::CarsConfig& carsConfig, std::function<void()> onClose)
{
    callbackOnClose = std::move(onClose);
    if (Engine::UI::Text* text = links.descriptionText.Get())
    {
        // Only the one placeholder is replaced: the text is authored, and braces elsewhere stay as written.
        std::string description = carsConfig.DescriptionText();
        // With 3 wins needed, "Win {0} matches" becomes "Win 3 matches"; a second "{0}" would
        // stay, and a text without one is shown unchanged.
        const std::string placeholder = "{0}";
        if (const std::size_t at = description.find(placeholder); at != std::string::npos)
        {
            description.replace(at, placeholder.size(), std::to_string(carsConfig.EventWinsCount()));
        }
        text->SetContent(description);
    }
    if (Views::ProductPresenterView* presenter = links.productPresenterView.Get())
    {
        presenter->Setup(carsConfig.RewardedCar(), nullptr);
    }
}

void CarEventInfoPopup::CloseButtonOnClick()
{
    // The base step detaches just its own two buttons, so OK can still be clicked during the close
    // animation; this check keeps the callback from running twice.
    if (!IsShow())
    {
        return;
    }
    if (callbackOnClose)
    {
        callbackOnClose();
    }
    BasePopup::CloseButtonOnClick();
}

} // namespace Tarvik::UI
