#pragma once
// The reload of one pickup spot: started when the spot's pickup is collected, it counts frame time and
// announces when the spot may be filled again. The field pickups manager ticks it every frame (Update phase).

#include "engine/core/Event.h"

#include <cstdint>

namespace Tarvik::Core
{

/// One spot's reload timer.
class PickUpTimer
{
public:
    /// A stopped timer of reloadTime seconds for spot index.
    PickUpTimer(float reloadTime, std::int32_t index);

    /// Starts counting from 0.
    void Start();
    /// Adds deltaTime seconds while running; at reloadTime it stops, rewinds and raises ReloadFinished.
    void Update(float deltaTime);

    /// The spot this timer reloads.
    std::int32_t Index() const { return index; }
    /// Seconds from start to reload.
    float ReloadTime() const { return reloadTime; }
    /// Seconds counted since the start.
    float Timer() const { return timer; }
    /// True while counting.
    bool IsEnabled() const { return isEnabled; }

    /// Raised when the reload is over (from Update).
    Engine::Event<PickUpTimer&> ReloadFinished;

private:
    const float reloadTime;
    float timer = 0.0f;
    bool isEnabled = false;
    const std::int32_t index;
};

} // namespace Tarvik::Core
