/*
 * Translates the phase of the first touch into zero, one or two pointer events. Further touches
 * are ignored, and a stationary touch yields nothing.
 */
#include "engine/ui/InputPointer.h"

namespace Engine::UI
{

std::vector<PointerEvent> PointerEventsFromInput(const Input& input)
{
    std::vector<PointerEvent> events;
    PointerEventsFromInput(input, events);
    return events;
}

void PointerEventsFromInput(const Input& input, std::vector<PointerEvent>& events)
{
    events.clear();
    if (input.TouchCount() == 0)
    {
        return;
    }
    const Touch& touch = input.GetTouch(0);
    // Input keeps one phase per frame; the pointer's mouse-button edge tells a tap within the frame.
    const bool wentDown = input.GetMouseButtonDown(0);
    switch (touch.Phase)
    {
    case TouchPhase::Began:
        events.push_back({PointerAction::Down, touch.Position});
        break;
    case TouchPhase::Moved:
        events.push_back({PointerAction::Move, touch.Position});
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Ended:
        if (wentDown)
        {
            // The press and the lift share this frame, so no Began phase was seen. Taking off the
            // frame's movement recovers the starting point: position 50 with delta 10 goes down at
            // 40.
            events.push_back({PointerAction::Down, touch.Position - touch.DeltaPosition});
        }
        events.push_back({PointerAction::Up, touch.Position});
        break;
    case TouchPhase::Canceled:
        // A touch that began and was cancelled in one frame never produced a Down, so there is no
        // press to cancel.
        if (!wentDown)
        {
            events.push_back({PointerAction::Cancel, touch.Position});
        }
        break;
    }
}

} // namespace Engine::UI
