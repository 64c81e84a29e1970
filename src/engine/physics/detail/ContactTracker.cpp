/*
 * Turns the touching points recorded during a step into begin events. Finish sorts the touches so
 * that points of one pair lie together, compares each pair with the previous step's set, and
 * writes two mirrored events for each new pair. The current set then becomes the previous one.
 * Used events go to a spare pool to be filled again.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/detail/Convert.h"

namespace Engine::detail
{

bool ContactTracker::Less(const ColliderId& a, const ColliderId& b)
{
    return std::tie(a.index, a.generation) < std::tie(b.index, b.generation);
}

bool ContactTracker::Less(const Pair& a, const Pair& b)
{
    if (Less(a.low, b.low))
    {
        return true;
    }
    // The high sides decide only when the low sides are equal.
    return !Less(b.low, a.low) && Less(a.high, b.high);
}

ContactTracker::Pair ContactTracker::KeyOf(const Touch& t)
{
    // Puts the lesser id first, so a pair has one key whichever body Bullet lists first.
    return Less(t.a, t.b) ? Pair{t.a, t.b} : Pair{t.b, t.a};
}

void ContactTracker::NewEvent(std::vector<ContactEvent>& events, ColliderId self, ColliderId other)
{
    if (spare.empty())
    {
        events.emplace_back();
    }
    else
    {
        events.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    ContactEvent& event = events.back();
    event.self = self;
    event.other = other;
    event.points.clear();
}

void ContactTracker::Finish(std::vector<ContactEvent>& events)
{
    for (ContactEvent& old : events)
    {
        spare.push_back(std::move(old));
    }
    events.clear();
    // Ties broken by arrival, so the points of one pair keep Bullet's manifold order.
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y)
              {
                  const Pair kx = KeyOf(x);
                  const Pair ky = KeyOf(y);
                  return Less(kx, ky) || (!Less(ky, kx) && x.order < y.order);
              });
    for (std::size_t begin = 0; begin < touches.size();)
    {
        const Pair key = KeyOf(touches[begin]);
        std::size_t end = begin + 1;
        // The touches are sorted, so a key that is not greater is an equal one.
        while (end < touches.size() && !Less(key, KeyOf(touches[end])))
        {
            ++end;
        }
        // Keys are added in sorted order, which the binary search relies on when this list is the
        // previous set.
        current.push_back(key);
        if (!std::binary_search(previous.begin(), previous.end(), key,
                                [](const Pair& x, const Pair& y) { return Less(x, y); }))
        {
            NewEvent(events, key.low, key.high);
            NewEvent(events, key.high, key.low);
            // References are taken after both events exist, since adding the second may move the
            // first.
            ContactEvent& low = events[events.size() - 2];
            ContactEvent& high = events.back();
            for (std::size_t i = begin; i < end; ++i)
            {
                const btManifoldPoint& p = *touches[i].point;
                const glm::vec3 point = ToGlm((p.m_positionWorldOnA + p.m_positionWorldOnB) * btScalar(0.5));
                // Bullet's normal points from body 1 towards body 0, i.e. towards side a.
                const glm::vec3 towardsA = ToGlm(p.m_normalWorldOnB);
                // Decided for each point, as manifolds of one pair may list the sides in either
                // order. Each event's normal points towards its own self.
                const bool lowIsA = touches[i].a == key.low;
                const float separation = p.getDistance();
                low.points.push_back({point, lowIsA ? towardsA : -towardsA, separation});
                high.points.push_back({point, lowIsA ? -towardsA : towardsA, separation});
            }
        }
        begin = end;
    }
    std::sort(events.begin(), events.end(),
              [](const ContactEvent& x, const ContactEvent& y)
              { return Less(x.self, y.self) || (!Less(y.self, x.self) && Less(x.other, y.other)); });
    // Swapping keeps both lists' memory for the next step.
    previous.swap(current);
    current.clear();
    touches.clear();
}

void ContactTracker::Forget(std::uint32_t index)
{
    // Removal keeps the remaining pairs in order, so the list stays fit for binary search.
    std::erase_if(previous, [index](const Pair& p) { return p.low.index == index || p.high.index == index; });
}

} // namespace Engine::detail
