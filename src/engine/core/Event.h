#pragma once
// Multicast events: a list of handlers with add and remove. Raising calls the handlers that were
// subscribed when the raise began, in subscription order; adding or removing during a raise takes
// effect from the next raise. Raising with no subscriber does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

/// Identifies one subscription of an event; 0 is never used.
using HandlerId = std::uint64_t;

template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes a handler; returns the id that removes it.
    HandlerId Add(Handler handler)
    {
        const HandlerId id = ++state->lastId;
        state->handlers.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
        return id;
    }

    /// Unsubscribes a handler; unknown ids are ignored. A raise in progress still calls it.
    void Remove(HandlerId id)
    {
        auto& list = state->handlers;
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if ((*it)->id == id)
            {
                list.erase(it);
                return;
            }
        }
    }

    /// Removes every handler.
    void Clear() { state->handlers.clear(); }

    /// Number of handlers subscribed now.
    std::size_t Count() const { return state->handlers.size(); }

    /// Calls every handler subscribed when the raise began, in subscription order.
    void Raise(Args... args) const
    {
        if (state->handlers.empty())
        {
            return;
        }
        // A snapshot keeps the raise stable while handlers subscribe or unsubscribe.
        const auto snapshot = state->handlers;
        for (const auto& entry : snapshot)
        {
            entry->handler(args...);
        }
    }

private:
    struct Entry
    {
        HandlerId id;
        Handler handler;
    };
    struct State
    {
        std::vector<std::shared_ptr<Entry>> handlers;
        HandlerId lastId = 0;
    };
    std::shared_ptr<State> state;

    template <typename... A> friend class Subscription;
};

/// A subscription that removes its handler when it is destroyed (or reset), for subscribers that live
/// shorter than the event. Safe when the event is destroyed first.
template <typename... Args> class Subscription
{
public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : state(event.state), id(event.Add(std::move(handler)))
    {
    }
    Subscription(Subscription&& other) noexcept
        : state(std::move(other.state)), id(std::exchange(other.id, 0))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            state = std::move(other.state);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Removes the handler now, if the event still exists.
    void Reset()
    {
        if (auto s = state.lock(); s && id != 0)
        {
            auto& list = s->handlers;
            for (auto it = list.begin(); it != list.end(); ++it)
            {
                if ((*it)->id == id)
                {
                    list.erase(it);
                    break;
                }
            }
        }
        state.reset();
        id = 0;
    }

    /// True while subscribed to a live event.
    bool Active() const { return id != 0 && !state.expired(); }

private:
    std::weak_ptr<typename Event<Args...>::State> state;
    HandlerId id = 0;
};

} // namespace Engine
