#include "game/UI/Common/RacerPlateView.h"

#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common/SceneExtensions.h"

#include <string>

namespace Tarvik::UI::Common
{

void RacerPlateView::Setup(const Model::RacerInfo& racer, bool player)
{
    isPlayer = player;
    if (Engine::UI::Text* text = settings.placeText.Get())
    {
        text->SetContent("#" + std::to_string(racer.Place));
    }
    if (Engine::UI::Text* text = settings.nickText.Get())
    {
        text->SetContent(racer.Name);
    }
    UpdateCoins(racer.Coins);
    if (!player)
    {
        return;
    }
    if (Engine::UI::Image* image = settings.backgroundImage.Get())
    {
        image->SetColor(settings.playerBackgroundColor);
    }
    if (Engine::UI::Text* text = settings.nickText.Get())
    {
        text->SetColor(settings.playerTextColor);
    }
    if (!bounceRoutine.IsRunning())
    {
        bounceRoutine = StartRoutine(Bounce());
    }
}

void RacerPlateView::UpdateCoins(std::int32_t newAmount)
{
    if (Engine::UI::Text* text = settings.coinsText.Get())
    {
        text->SetContent("+" + std::to_string(newAmount));
    }
}

Engine::Routine RacerPlateView::Bounce()
{
    while (Enabled())
    {
        co_await Engine::WaitSeconds(settings.bouncePeriod);
        co_await Tarvik::Common::SceneExtensions::Bounce(&GetTransform(), settings.bounceCurve);
    }
}

} // namespace Tarvik::UI::Common
