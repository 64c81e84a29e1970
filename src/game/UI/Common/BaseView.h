#pragma once
// The base of every screen, popup and sub-view: click handlers that are attached only while the view is
// enabled, so a hidden view never reacts to clicks and a view shown again is wired again.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI
{
class Button;
class RectTransform;
} // namespace Engine::UI

namespace Tarvik::UI::Common
{

/// An interface view. Subclasses register their button handlers once, when created (Awake), through
/// AddOnEnableSubscription; OnEnable attaches them and OnDisable detaches them again.
class BaseView : public Engine::Component
{
public:
    /// Registers action to be attached to e while the view is enabled (at once when it is enabled now). The
    /// event must outlive the view; an event can be registered once per view (std::invalid_argument).
    void AddOnEnableSubscription(Engine::Event<>& e, std::function<void()> action);
    /// The same for a button's Click; a button destroyed before the view is skipped from then on.
    void AddOnEnableSubscription(Engine::UI::Button& button, std::function<void()> action);

    /// The view's own layout rectangle, or null when its object has none.
    Engine::UI::RectTransform* RectTransform() const;

protected:
    BaseView() = default;
    /// Attaches every registered action (Update phase or whenever the view's object is activated).
    void OnEnable() override;
    /// Detaches every registered action.
    void OnDisable() override;

private:
    struct Entry
    {
        Engine::Event<>* event;
        std::shared_ptr<const Engine::Lifetime> eventOwner; ///< null when the event has no owner to check
        std::function<void()> action;
        Engine::Subscription<> subscription;
    };
    void Register(Engine::Event<>& e, std::shared_ptr<const Engine::Lifetime> owner,
                  std::function<void()> action);
    static void Attach(Entry& entry);

    std::vector<Entry> subscriptions; ///< in registration order
    bool attached = false;
};

} // namespace Tarvik::UI::Common
