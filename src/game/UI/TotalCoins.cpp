/*
 * Keeps a balance label, whose text is also the only record of the shown number: ShownAmount
 * parses it back, and a recount starts from there. Setup supplies the pointers that the animations
 * and the add button use; until then bounces and clicks do nothing, and a recount jumps straight
 * to its total.
 */
#include "game/UI/TotalCoins.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Common/SceneExtensions.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/IMeta.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <string>

namespace Tarvik::UI
{

void TotalCoins::Awake()
{
    if (Engine::UI::Button* button = settings.addCoinsButton.Get())
    {
        button->GetSceneObject().SetActive(false);
        AddOnEnableSubscription(*button, [this] { AddCoinButtonOnClick(); });
    }
}

void TotalCoins::Setup(Core::IMeta& flow, const Configuration::UIConfig& uiConfig)
{
    meta = &flow;
    config = &uiConfig;
}

void TotalCoins::Show(std::int32_t value)
{
    if (Engine::UI::Text* text = settings.amount.Get())
    {
        text->SetContent(std::to_string(value));
    }
}

std::int32_t TotalCoins::ShownAmount() const
{
    const Engine::UI::Text* text = settings.amount.Get();
    if (text == nullptr)
    {
        return 0;
    }
    const std::string& content = text->Content();
    std::int32_t value = 0;
    const auto result = std::from_chars(content.data(), content.data() + content.size(), value);
    // The whole text must parse: "120" gives 120, while "120 c" stops early and gives 0.
    if (result.ec != std::errc() || result.ptr != content.data() + content.size())
    {
        spdlog::error("[UI] The coin label '{}' does not hold a whole number.", content);
        return 0;
    }
    return value;
}

void TotalCoins::SetCoinsAmount(std::int32_t totalAmount)
{
    Show(totalAmount);
}

void TotalCoins::Recount(std::int32_t totalAmount)
{
    if (GetSceneObject().ActiveInHierarchy())
    {
        StartRoutine(VisualizeRecount(totalAmount));
    }
}

void TotalCoins::Bounce()
{
    if (GetSceneObject().ActiveInHierarchy() && config != nullptr)
    {
        StartRoutine(Tarvik::Common::SceneExtensions::Bounce(&GetTransform(), config->CoinsBounceCurve()));
    }
}

// Adds floor(time * speed) to the starting number each frame. From 100 to 160 over 2 s, speed is
// 30 per second, so 0.5 s shows 115.
Engine::Routine TotalCoins::VisualizeRecount(std::int32_t total)
{
    const float recountDuration = config != nullptr ? config->CoinsRecountTime() : 0.0f;
    float recountTime = 0;
    const std::int32_t currentAmount = ShownAmount();
    const std::int32_t difference = total - currentAmount;
    std::int32_t coinsIncrement = 0;
    const float speed = recountDuration > 0 ? static_cast<float>(difference) / recountDuration : 0.0f;
    while (recountTime < recountDuration && coinsIncrement < difference)
    {
        recountTime += GetTime().DeltaTime();
        const double reached = std::floor(static_cast<double>(recountTime) * speed);
        // Capping before the cast keeps a long frame from overshooting the total.
        coinsIncrement = reached >= difference ? difference : static_cast<std::int32_t>(reached);
        Show(currentAmount + coinsIncrement);
        co_await Engine::NextFrame();
    }
    // Also covers the cases where the loop never runs: a zero duration, or a total at or below the
    // shown number.
    Show(total);
}

void TotalCoins::AddCoinButtonOnClick()
{
    if (meta != nullptr)
    {
        Show(meta->AddSoftMoney(settings.addingCoinsValue));
    }
}

} // namespace Tarvik::UI
