#pragma once
// Keeps at most one toggle of a set on (tabs, exclusive options).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine::UI
{

class Toggle;

/// The toggles that joined through Toggle::SetGroup; turning one on turns the others off.
class ToggleGroup : public Component
{
public:
    /// Whether clicking the toggle that is on may turn it off (leaving none on).
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }
    /// The live member toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// True when a member toggle is on.
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }

private:
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// Turns every other member off (notifying their listeners when asked).
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles;
    bool allowSwitchOff = false;

    friend class Toggle;
};

} // namespace Engine::UI
