#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine
{
namespace
{

TEST(Events, RaiseWithoutSubscribersDoesNothing)
{
    Event<int> event;
    EXPECT_NO_THROW(event.Raise(1));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Events, HandlersRunInSubscriptionOrder)
{
    Event<int> event;
    std::vector<int> order;
    event.Add([&](int v) { order.push_back(v * 1); });
    const HandlerId second = event.Add([&](int v) { order.push_back(v * 2); });
    event.Add([&](int v) { order.push_back(v * 3); });
    event.Raise(1);
    event.Remove(second);
    event.Remove(12345); // unknown ids are ignored
    event.Raise(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 10, 30}));
}

TEST(Events, HandlerThatUnsubscribesItselfStillRunsThisRaiseOnly)
{
    Event<> event;
    int selfCalls = 0;
    int laterCalls = 0;
    HandlerId self = 0;
    self = event.Add(
        [&]
        {
            ++selfCalls;
            event.Remove(self);
        });
    event.Add([&] { ++laterCalls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 2);
}

TEST(Events, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<> event;
    std::vector<char> calls;
    HandlerId b = 0;
    event.Add(
        [&]
        {
            calls.push_back('a');
            event.Remove(b); // b was subscribed when the raise began, so it still runs now
            event.Add([&] { calls.push_back('c'); });
        });
    b = event.Add([&] { calls.push_back('b'); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
}

TEST(Events, ScopedSubscriptionRemovesItselfAndSurvivesTheEvent)
{
    int calls = 0;
    // Held on the heap: g++ 12 at -O3 takes a std::optional holding it for maybe-uninitialized.
    std::unique_ptr<Subscription<>> outlives;
    {
        Event<> event;
        {
            Subscription<> scoped(event, [&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(calls, 1);
        outlives = std::make_unique<Subscription<>>(event, [&] { ++calls; });
        EXPECT_TRUE(outlives->Active());
    }
    EXPECT_FALSE(outlives->Active());
    outlives.reset(); // the event is gone: nothing to remove, nothing breaks
}

} // namespace
} // namespace Engine
