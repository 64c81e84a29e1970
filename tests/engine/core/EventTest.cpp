/*
 * Pins down what Event does when its list of handlers changes, above all while a raise is running.
 * A raise calls the handlers that were subscribed when it began, in order, whatever they add,
 * remove or clear meanwhile; changes count from the next raise, including one nested inside the
 * first. Subscription ties a handler to a scope and must cope with the event being destroyed
 * before it.
 */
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
    // Declared before Add because the handler captures it by reference; it holds the real id by
    // the time the event is raised.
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
    // 'c' was added during this raise, so it is missing here.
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
        // Declared outside the event's scope, so the event is destroyed while this subscription is
        // still active.
        outlives = std::make_unique<Subscription<>>(event, [&] { ++calls; });
        EXPECT_TRUE(outlives->Active());
    }
    EXPECT_FALSE(outlives->Active());
    outlives.reset(); // the event is gone: nothing to remove, nothing breaks
}

// The outer raise logs 1 and removes b, the inner one logs 11 and 13, then c is removed too. The
// outer raise still finishes its own list with 2 and 3.
TEST(Events, NestedRaisesSeeTheRemovalsMadeBeforeThemAndTheOuterRaiseFinishes)
{
    Event<int> event;
    std::vector<int> calls;
    HandlerId b = 0;
    HandlerId c = 0;
    event.Add(
        [&](int depth)
        {
            calls.push_back(depth * 10 + 1);
            // Only the outer call changes the list and raises again, otherwise the handler would
            // recurse without end.
            if (depth == 0)
            {
                event.Remove(b);
                event.Raise(1); // b is gone for this raise; the outer one still calls it
                event.Remove(c);
            }
        });
    b = event.Add([&](int depth) { calls.push_back(depth * 10 + 2); });
    c = event.Add([&](int depth) { calls.push_back(depth * 10 + 3); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 13, 2, 3}));
    EXPECT_EQ(event.Count(), 1u);
    calls.clear();
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{51}));
}

TEST(Events, ClearDuringARaiseEndsTheHandlersFromTheNextRaise)
{
    Event<> event;
    int calls = 0;
    event.Add(
        [&]
        {
            ++calls;
            event.Clear();
            // The count drops at once, although the second handler is still called in this raise.
            EXPECT_EQ(event.Count(), 0u);
        });
    event.Add([&] { ++calls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 2);
    event.Add([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 3);
}

// The raise must keep its handlers alive by itself: the first one destroys the event, and the
// second still has to run.
TEST(Events, AHandlerMayDestroyTheEventItIsRaisedFrom)
{
    auto event = std::make_unique<Event<>>();
    std::vector<char> calls;
    event->Add(
        [&]
        {
            calls.push_back('a');
            event.reset();
        });
    event->Add([&] { calls.push_back('b'); });
    event->Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(event, nullptr);
}

TEST(Events, ManyHandlersAddedDuringARaiseRunFromTheNextOne)
{
    // Enough additions to move the list while the raise walks it.
    Event<> event;
    int added = 0;
    int calls = 0;
    event.Add(
        [&]
        {
            for (int i = 0; i < 100; ++i)
            {
                event.Add([&] { ++added; });
            }
            ++calls;
        });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    EXPECT_EQ(added, 100);
    EXPECT_EQ(calls, 2);
    // The first handler, plus 100 added in each of the two raises. The second hundred has not run
    // yet.
    EXPECT_EQ(event.Count(), 201u);
}

} // namespace
} // namespace Engine
