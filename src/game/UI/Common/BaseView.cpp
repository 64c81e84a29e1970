/*
 * Keeps a list of events with their actions and turns it into live subscriptions on enable,
 * dropping these again on disable while the list itself stays. Registration therefore happens
 * once, and the same entries serve every later enable. The attached flag tells Register whether a
 * new entry must be connected immediately.
 */
#include "game/UI/Common/BaseView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace Tarvik::UI::Common
{

void BaseView::AddOnEnableSubscription(Engine::Event<>& e, std::function<void()> action)
{
    Register(e, nullptr, std::move(action));
}

void BaseView::AddOnEnableSubscription(Engine::UI::Button& button, std::function<void()> action)
{
    Register(button.Click, button.LifetimeToken(), std::move(action));
}

void BaseView::Register(Engine::Event<>& e, std::shared_ptr<const Engine::Lifetime> owner,
                        std::function<void()> action)
{
    // Events are compared by address, before anything is added, so a rejected duplicate leaves the
    // list as it was.
    for (const Entry& entry : subscriptions)
    {
        if (entry.event == &e)
        {
            throw std::invalid_argument("BaseView: the event is already registered on '" +
                                        GetSceneObject().Name() + "'");
        }
    }
    Entry& entry = subscriptions.emplace_back(Entry{&e, std::move(owner), std::move(action), {}});
    // Without this, an action registered on an enabled view would stay silent until the view was
    // next enabled.
    if (attached)
    {
        Attach(entry);
    }
}

void BaseView::Attach(Entry& entry)
{
    // A button that went before the view leaves a dangling event behind; its owner token tells.
    if (entry.eventOwner && !entry.eventOwner->alive)
    {
        return;
    }
    // The action is copied, not moved, because the entry needs it again at the next enable.
    entry.subscription = Engine::Subscription<>(*entry.event, entry.action);
}

Engine::UI::RectTransform* BaseView::RectTransform() const
{
    return GetSceneObject().GetComponent<Engine::UI::RectTransform>();
}

void BaseView::OnEnable()
{
    attached = true;
    for (Entry& entry : subscriptions)
    {
        Attach(entry);
    }
}

void BaseView::OnDisable()
{
    attached = false;
    for (Entry& entry : subscriptions)
    {
        entry.subscription.Reset();
    }
}

} // namespace Tarvik::UI::Common
