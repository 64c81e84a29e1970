#pragma once
// An on/off switch (check box, tab, option).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI
{

class Graphic;
class ToggleGroup;

/// Flips on a click while interactable. In a ToggleGroup, turning one on turns the others off, and the
/// one that is on stays on when clicked unless the group allows switching off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    /// Raised with the new state when it changes (in the phase that changed it).
    Event<bool> ValueChanged;

    /// The state (default off).
    bool IsOn() const { return isOn; }
    /// Sets the state; listeners hear a real change only when notify is true.
    void SetIsOn(bool value, bool notify = true);
    /// The group it belongs to, or null.
    ToggleGroup* Group() const { return group.Get(); }
    /// Joins a group (null leaves it); joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* value);
    /// The check mark: it and the graphics below it are enabled while the toggle is on (optional).
    Graphic* CheckGraphic() const { return checkGraphic.Get(); }
    void SetCheckGraphic(Graphic* value);

    /// Flips the state while interactable (see the group rule above).
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void ShowState();

    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<Graphic> checkGraphic;
};

} // namespace Engine::UI
