/*
 * Follows a single press from Down through Move to Release and calls the handlers found on the
 * way. Down picks the press, click and drag objects once, and later events go to those objects
 * wherever the pointer is. Handlers can call back into the dispatcher, so state is changed before
 * they are called.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/geometric.hpp>

namespace Engine::UI
{
namespace
{

SceneObject* HitObject(const Canvas& canvas, Vec2 canvasPoint)
{
    Graphic* hit = canvas.Raycast(canvasPoint);
    return hit ? &hit->GetSceneObject() : nullptr;
}

// Handlers are re-checked one by one: an earlier handler may have disabled a later one.
template <typename I, typename Call> void Send(SceneObject* object, Call&& call)
{
    if (!object)
    {
        return;
    }
    for (I* handler : HandlersOn<I>(*object))
    {
        if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled())
        {
            call(*handler);
        }
    }
}

} // namespace

// Advances lastPosition, so it is called once per event: a second call at the same point would
// report a zero delta.
PointerEventData PointerDispatcher::Data(Vec2 canvasPoint)
{
    PointerEventData data{canvasPoint, pressPosition, canvasPoint - lastPosition, &canvas};
    lastPosition = canvasPoint;
    return data;
}

bool PointerDispatcher::Process(PointerAction action, Vec2 canvasPoint, Vec2 screenPoint)
{
    switch (action)
    {
    case PointerAction::Down:
        return Down(canvasPoint, screenPoint);
    case PointerAction::Move:
        if (pressed)
        {
            Move(canvasPoint, screenPoint);
            return true;
        }
        return false;
    case PointerAction::Up:
    case PointerAction::Cancel:
        if (pressed)
        {
            if (action == PointerAction::Up && canvasPoint != lastPosition)
            {
                // A lift at a new point is first played as a move, so a drag hears the last
                // stretch, or even starts, before it ends. Release then reports a zero delta.
                Move(canvasPoint, screenPoint);
            }
            Release(canvasPoint, action == PointerAction::Up);
            return true;
        }
        return false;
    }
    return false;
}

bool PointerDispatcher::Down(Vec2 canvasPoint, Vec2 screenPoint)
{
    if (pressed)
    {
        // A second Down without an Up ends the earlier press first, so its objects still hear
        // their release.
        Cancel();
    }
    SceneObject* hit = HitObject(canvas, canvasPoint);
    if (!hit)
    {
        return false;
    }
    SceneObject* downObject = FindHandlerObject<IPointerDownHandler>(hit);
    clickObject = FindHandlerObject<IPointerClickHandler>(hit);
    // Without a down handler the click object takes the press, so its up handlers are still told
    // of the release.
    pressObject = downObject ? downObject : clickObject.Get();
    dragObject = FindHandlerObject<IDragHandler>(hit);
    // Set before the handlers run, so that one calling Cancel finds a press to release.
    pressed = true;
    dragging = false;
    pressPosition = lastPosition = canvasPoint;
    pressScreen = screenPoint;
    const PointerEventData data = Data(canvasPoint);
    Send<IPointerDownHandler>(downObject, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return true;
}

void PointerDispatcher::Move(Vec2 canvasPoint, Vec2 screenPoint)
{
    const PointerEventData data = Data(canvasPoint);
    SceneObject* drag = dragObject.Get();
    if (!drag)
    {
        return;
    }
    if (!dragging)
    {
        bool immediate = false;
        for (const IDragHandler* handler : HandlersOn<IDragHandler>(*drag))
        {
            // One handler that declines the threshold is enough to start the drag at once for all
            // of them.
            immediate = immediate || !handler->UsesDragThreshold();
        }
        // Measured in window units from the press. Data has already advanced lastPosition, so the
        // delta given to OnBeginDrag covers only the latest event, not the whole way from the
        // press.
        if (!immediate && glm::distance(screenPoint, pressScreen) < canvas.DragThreshold())
        {
            return;
        }
        dragging = true;
        if (drag != pressObject.Get())
        {
            // A swipe that starts over a button must not press it.
            SceneObject* press = pressObject.Get();
            // Emptied before the up call, so the later Release sends neither a second up nor a
            // click.
            pressObject.Reset();
            clickObject.Reset();
            SendUp(press, data);
            // An up handler may have cancelled the press, which already sent OnEndDrag; beginning
            // the drag now would leave it without an end.
            if (!pressed)
            {
                return;
            }
        }
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerDispatcher::Release(Vec2 canvasPoint, bool allowClick)
{
    const PointerEventData data = Data(canvasPoint);
    SceneObject* press = pressObject.Get();
    SceneObject* click = clickObject.Get();
    SceneObject* drag = dragging ? dragObject.Get() : nullptr;
    // Cleared first: a handler that disables the canvas must not release the same press twice.
    Reset();
    SendUp(press, data);
    // The release point is hit-tested afresh and compared by handler object, so pressing one child
    // of a button and lifting over another still clicks.
    if (allowClick && click &&
        FindHandlerObject<IPointerClickHandler>(HitObject(canvas, canvasPoint)) == click)
    {
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
}

void PointerDispatcher::SendUp(SceneObject* press, const PointerEventData& data)
{
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void PointerDispatcher::Cancel()
{
    if (pressed)
    {
        // Reusing the last known point gives the handlers a zero delta.
        Release(lastPosition, false);
    }
}

void PointerDispatcher::Reset()
{
    pressed = false;
    dragging = false;
    pressObject.Reset();
    clickObject.Reset();
    dragObject.Reset();
}

} // namespace Engine::UI
