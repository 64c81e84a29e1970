#include "game/UI/Common/RacerPlateView.h"

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tarvik::UI::Common
{

void RacerPlateView::Setup(const Model::RacerInfo& racer, bool player)
{
    Engine::UI::Image* background = settings.backgroundImage.Get();
    Engine::UI::Text* nick = settings.nickText.Get();
    // The row's own look, taken before the first Setup can colour it, is what a row goes back to when it
    // is filled again for a bot.
    if (!templateLookTaken)
    {
        templateLookTaken = true;
        templateBackgroundColor = background ? background->Color() : Engine::Color{};
        templateTextColor = nick ? nick->Color() : Engine::Color{};
        templateScale = GetTransform().LocalScale();
    }
    isPlayer = player;
    if (Engine::UI::Text* text = settings.placeText.Get())
    {
        text->SetContent("#" + std::to_string(racer.Place));
    }
    if (nick)
    {
        nick->SetContent(racer.Name);
        nick->SetColor(player ? settings.playerTextColor : templateTextColor);
    }
    if (background)
    {
        background->SetColor(player ? settings.playerBackgroundColor : templateBackgroundColor);
    }
    UpdateCoins(racer.Coins);
    if (!player)
    {
        StopRoutine(bounceRoutine);
        GetTransform().SetLocalScale(templateScale);
        return;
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
        // The bounce is played here rather than by a routine of its own, which would be a new routine (and
        // a copy of the curve) every period for as long as the table is shown.
        const Engine::AnimationCurve& curve = settings.bounceCurve;
        Engine::Transform& transform = GetTransform();
        float elapsed = 0;
        while (elapsed <= curve.LastKeyTime())
        {
            transform.SetLocalScale(Engine::Vec3(1) * curve.Evaluate(elapsed));
            elapsed += GetTime().DeltaTime();
            co_await Engine::NextFrame();
        }
        transform.SetLocalScale(Engine::Vec3(1) * curve.LastKeyValue());
    }
}

} // namespace Tarvik::UI::Common
