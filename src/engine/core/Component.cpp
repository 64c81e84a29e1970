/*
 * Forwards transform, scene and clock queries to the owning object, and turns changes of the
 * enabled flag into paired enable and disable callbacks. SetEnabled decides whether a callback is
 * due; CallEnable and CallDisable keep the scene's phase lists and the scheduler in step with it.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <spdlog/spdlog.h>

#include <typeinfo>

namespace Engine
{

Transform& Component::GetTransform() const
{
    return owner->GetTransform();
}
Scene& Component::GetScene() const
{
    return owner->GetScene();
}
const Time& Component::GetTime() const
{
    return owner->GetScene().GetTime();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
    {
        return;
    }
    enabled = value;
    // Before Awake, or once destruction is requested, the new value is only stored and no callback
    // runs.
    if (!owner || !awoken || destroyRequested)
    {
        return;
    }
    if (value && owner->ActiveInHierarchy() && !runningEnabled)
    {
        CallEnable();
    }
    else if (!value && runningEnabled)
    {
        CallDisable();
    }
}

void Component::CallEnable()
{
    // Set before OnEnable runs, so a SetEnabled(false) made inside OnEnable still reaches
    // CallDisable.
    runningEnabled = true;
    owner->GetScene().JoinPhases(*this);
    OnEnable();
    if (!started)
    {
        owner->GetScene().pendingStarts.push_back(this);
    }
}

void Component::CallDisable()
{
    runningEnabled = false;
    owner->GetScene().LeavePhases(*this);
    StopAllRoutines();
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsActiveAndEnabled())
    {
        spdlog::warn("A routine cannot start on the inactive object '{}'.", owner ? owner->Name() : "?");
        return {};
    }
    return GetScene().GetScheduler().Start(std::move(routine), this);
}

void Component::StopAllRoutines()
{
    if (owner)
    {
        owner->GetScene().GetScheduler().StopOwnedBy(this);
    }
}

} // namespace Engine
