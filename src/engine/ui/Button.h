#pragma once
// A push button.

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI
{

/// Raises Click when the pointer goes down and is released over it while it is interactable.
/// PointerDown and PointerUp are raised whether or not it is interactable, so press animations can
/// follow the finger and check IsInteractable() themselves. All three are raised in the phase that
/// routes the pointer (PointerRouter: Update).
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler
{
public:
    /// The button was clicked while interactable.
    Event<> Click;
    /// The pointer went down on the button.
    Event<> PointerDown;
    /// The press that went down on the button was released (or cancelled), anywhere.
    Event<> PointerUp;

    /// Raises PointerDown.
    void OnPointerDown(const PointerEventData& data) override;
    /// Raises PointerUp.
    void OnPointerUp(const PointerEventData& data) override;
    /// Raises Click when interactable.
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace Engine::UI
