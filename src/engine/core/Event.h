#pragma once
// Multicast events: a list of handlers with add and remove. Raising calls the handlers that were
// subscribed when the raise began, in subscription order; adding or removing during a raise takes
// effect from the next raise. Raising with no subscriber does nothing, and a raise allocates nothing.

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
        state->handlers.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), ++state->clock}));
        ++state->live;
        return id;
    }

    /// Unsubscribes a handler; unknown ids are ignored. A raise in progress still calls it.
    void Remove(HandlerId id) { state->Remove(id); }

    /// Removes every handler.
    void Clear() { state->RemoveAll(); }

    /// Number of handlers subscribed now.
    std::size_t Count() const { return state->live; }

    /// Calls every handler subscribed when the raise began, in subscription order.
    void Raise(Args... args) const
    {
        if (state->live == 0)
        {
            return;
        }
        // No copy of the list: entries added after this moment are skipped by their stamp, entries removed
        // during the raise stay in the list (and are still called) until the outermost raise ends, and the
        // state is held so that a handler may even destroy the event.
        const std::shared_ptr<State> held = state;
        const std::uint64_t began = ++held->clock;
        const RaiseScope scope(*held);
        const std::size_t count = held->handlers.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Indexed anew each time: a handler may add entries and so move the list.
            Entry& entry = *held->handlers[i];
            if (entry.added < began && entry.removed > began)
            {
                entry.handler(args...);
            }
        }
    }

private:
    static constexpr std::uint64_t NEVER = ~std::uint64_t{0};
    struct Entry
    {
        HandlerId id;
        Handler handler;
        std::uint64_t added;           ///< the clock when subscribed
        std::uint64_t removed = NEVER; ///< the clock when unsubscribed during a raise
    };
    struct State
    {
        std::vector<std::shared_ptr<Entry>> handlers;
        HandlerId lastId = 0;
        std::uint64_t clock = 0; ///< counts subscriptions, removals and raises, to order them
        std::size_t live = 0;    ///< handlers not removed
        int raising = 0;         ///< raises in progress (nested raises count each)
        bool removedDuringRaise = false;

        void Remove(HandlerId id)
        {
            for (auto it = handlers.begin(); it != handlers.end(); ++it)
            {
                Entry& entry = **it;
                if (entry.id == id && entry.removed == NEVER)
                {
                    --live;
                    if (raising > 0)
                    {
                        entry.removed = ++clock;
                        removedDuringRaise = true;
                    }
                    else
                    {
                        handlers.erase(it);
                    }
                    return;
                }
            }
        }
        void RemoveAll()
        {
            if (raising == 0)
            {
                handlers.clear();
                live = 0;
                return;
            }
            const std::uint64_t now = ++clock;
            for (const auto& entry : handlers)
            {
                if (entry->removed == NEVER)
                {
                    entry->removed = now;
                }
            }
            live = 0;
            removedDuringRaise = true;
        }
        // Drops the entries removed during the raises, once none is in progress.
        void Compact()
        {
            if (raising == 0 && removedDuringRaise)
            {
                std::erase_if(handlers,
                              [](const std::shared_ptr<Entry>& entry) { return entry->removed != NEVER; });
                removedDuringRaise = false;
            }
        }
    };
    // Counts a raise in progress, also when a handler throws.
    struct RaiseScope
    {
        explicit RaiseScope(State& raised) : state(raised) { ++state.raising; }
        ~RaiseScope()
        {
            --state.raising;
            state.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        State& state;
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
            s->Remove(id);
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
