#pragma once
// The menu's car turns slowly on its stand: only the view of the player's car turns (its body, colliders
// and physics stay as they are), while the menu shows the car from the follow camera. The turn is undone
// at once when the menu is left or the store's camera takes over, so the store and the match always see
// the car as it stands.

#include "engine/core/Ref.h"

namespace Engine
{
class Transform;
}

namespace Tarvik::Core
{

/// Turns a car's view root about the vertical axis while asked to.
class MenuCarTurntable
{
public:
    /// A turntable turning at degreesPerSecond (negative turns the other way, 0 never turns).
    explicit MenuCarTurntable(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}

    /// One frame of frameTime seconds: while turning is true, view (the car's view root, may be null)
    /// turns on; otherwise its turn is undone. A new view takes over from the previous one, which is
    /// levelled first when it still exists.
    void Tick(Engine::Transform* view, bool turning, float frameTime);

    /// How far the view is turned now, degrees in 0 .. 360.
    float Angle() const { return angle; }
    /// Turning speed, degrees per second.
    float DegreesPerSecond() const { return degreesPerSecond; }

private:
    void Level();

    float degreesPerSecond;
    float angle = 0.0f;
    Engine::Ref<Engine::Transform> turned;
};

} // namespace Tarvik::Core
