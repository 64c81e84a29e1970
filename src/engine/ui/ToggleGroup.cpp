/*
 * Holds the members as Refs and switches them through Toggle::SetIsOn, which calls back here only
 * when a toggle turns on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine::UI
{

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles)
    {
        if (toggle && toggle->IsOn())
        {
            on.push_back(toggle.Get());
        }
    }
    return on;
}

void ToggleGroup::Join(Toggle& toggle)
{
    // Removing the toggle before adding it prevents a duplicate entry, and dead references are
    // dropped on the way.
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
    toggles.emplace_back(toggle);
}

void ToggleGroup::Leave(Toggle& toggle)
{
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify)
{
    // A copy: a listener may move toggles between groups.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& toggle : members)
    {
        // Tested at each turn, since a listener called for an earlier member may have destroyed
        // this one.
        if (toggle && toggle.Get() != &on)
        {
            toggle->SetIsOn(false, notify);
        }
    }
}

} // namespace Engine::UI
