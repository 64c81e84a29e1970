#pragma once
// Turns the touching manifold points of each step into contact-begin events, one per side.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::detail
{

/// The set of touching collider pairs of the last step, diffed against the current one.
class ContactTracker
{
public:
    /// Notes a touching point between `a` (the manifold's body 0 side) and `b`; the point must
    /// stay valid until Finish.
    void Record(ColliderId a, ColliderId b, const btManifoldPoint& point)
    {
        touches.push_back({a, b, &point, touches.size()});
    }
    /// Replaces `events` with an event for each side of every pair that began touching (sorted by
    /// self, then other) and keeps the new set.
    void Finish(std::vector<ContactEvent>& events);
    /// The collider in this slot left the world: its pairs end with no event.
    void Forget(std::uint32_t index);

private:
    struct Touch
    {
        ColliderId a;
        ColliderId b;
        const btManifoldPoint* point;
        std::size_t order;
    };
    struct Pair
    {
        ColliderId low;
        ColliderId high;
    };
    static bool Less(const ColliderId& a, const ColliderId& b);
    static bool Less(const Pair& a, const Pair& b);
    static Pair KeyOf(const Touch& t);
    void NewEvent(std::vector<ContactEvent>& events, ColliderId self, ColliderId other);

    std::vector<Touch> touches;
    std::vector<Pair> previous;
    std::vector<Pair> current;
    // Events of earlier steps, kept with their point lists' memory so new events need none.
    std::vector<ContactEvent> spare;
};

} // namespace Engine::detail
