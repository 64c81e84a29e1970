#include "game/Core/MenuCarTurntable.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Tarvik::Core
{

void MenuCarTurntable::Tick(Engine::Transform* view, bool turning, float frameTime)
{
    if (view != turned.Get())
    {
        // Each menu builds a new player car; a car left behind must not keep a turned view.
        Level();
        turned = view;
    }
    if (view == nullptr)
    {
        return;
    }
    if (!turning || degreesPerSecond == 0.0f)
    {
        Level();
        return;
    }
    angle = std::fmod(angle + degreesPerSecond * frameTime, 360.0f);
    if (angle < 0.0f)
    {
        angle += 360.0f;
    }
    view->SetLocalRotation(Engine::Math::AngleAxis(angle, Engine::Math::UP));
}

void MenuCarTurntable::Level()
{
    // Only a turn of its own is undone: the body roll of a running match owns the view otherwise.
    if (angle != 0.0f)
    {
        if (Engine::Transform* view = turned.Get())
        {
            view->SetLocalRotation(Engine::Math::Identity());
        }
    }
    angle = 0.0f;
}

} // namespace Tarvik::Core
