/*
 * Start arms a counter that Update advances until one reload has elapsed.
 */
#include "game/GamePlay/PickUpTimer.h"

namespace Tarvik::Core
{

PickUpTimer::PickUpTimer(float reload, std::int32_t spot) : reloadTime(reload), index(spot) {}

void PickUpTimer::Start()
{
    timer = 0.0f;
    isEnabled = true;
}

void PickUpTimer::Update(float deltaTime)
{
    if (!isEnabled)
    {
        return;
    }
    timer += deltaTime;
    if (timer >= reloadTime)
    {
        // Cleared before the event, so a handler that calls Start keeps its restart.
        isEnabled = false;
        timer = 0.0f;
        ReloadFinished.Raise(*this);
    }
}

} // namespace Tarvik::Core
