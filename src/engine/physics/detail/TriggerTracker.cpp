#include "engine/physics/detail/TriggerTracker.h"

#include <algorithm>

namespace Engine::detail
{

void TriggerTracker::Finish(std::vector<TriggerEvent>& events)
{
    // Through a lambda rather than a function pointer, so that the sort inlines the comparison.
    std::sort(current.begin(), current.end(), [](const Overlap& a, const Overlap& b) { return Less(a, b); });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Overlap& a, const Overlap& b) { return !Less(a, b) && !Less(b, a); }),
                  current.end());
    // Both sets are sorted, so one merge walk yields the events already in order.
    auto was = previous.begin();
    auto now = current.begin();
    while (was != previous.end() || now != current.end())
    {
        if (now == current.end() || (was != previous.end() && Less(*was, *now)))
        {
            events.push_back({was->trigger, was->other, false});
            ++was;
        }
        else if (was == previous.end() || Less(*now, *was))
        {
            events.push_back({now->trigger, now->other, true});
            ++now;
        }
        else
        {
            ++was;
            ++now;
        }
    }
    previous.swap(current);
    current.clear();
}

void TriggerTracker::ForgetTrigger(std::uint32_t index)
{
    std::erase_if(previous, [index](const Overlap& o) { return o.trigger.index == index; });
}

} // namespace Engine::detail
