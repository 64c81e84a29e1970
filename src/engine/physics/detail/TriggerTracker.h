#pragma once
// Turns the trigger overlaps found in each step into enter and exit events.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::detail
{

/// The set of (trigger, other) overlaps of the last step, diffed against the current one.
class TriggerTracker
{
public:
    /// Notes that `trigger` overlaps `other`; called while Bullet runs the step.
    void Record(ColliderId trigger, ColliderId other) { current.push_back({trigger, other}); }
    /// Overlaps recorded so far in this step.
    std::size_t Pending() const { return current.size(); }
    /// The i-th overlap recorded in this step (i < Pending()).
    void PendingAt(std::size_t i, ColliderId& trigger, ColliderId& other) const
    {
        trigger = current[i].trigger;
        other = current[i].other;
    }
    /// Writes this step's enters and exits (sorted by trigger, then other) and keeps the new set.
    void Finish(std::vector<TriggerEvent>& events);
    /// The trigger in this slot left the world: its overlaps end with no event.
    void ForgetTrigger(std::uint32_t index);
    /// Overlaps held after the last step.
    std::size_t Count() const { return previous.size(); }

private:
    struct Overlap
    {
        ColliderId trigger;
        ColliderId other;
    };
    /// Order by trigger, then other, each by index, then generation: one comparison of two packed
    /// words each, the same order as comparing the four numbers in turn. Inline, for the sort.
    static bool Less(const Overlap& a, const Overlap& b)
    {
        const auto pack = [](const ColliderId& id)
        { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; };
        const std::uint64_t ta = pack(a.trigger);
        const std::uint64_t tb = pack(b.trigger);
        return ta != tb ? ta < tb : pack(a.other) < pack(b.other);
    }

    std::vector<Overlap> previous;
    std::vector<Overlap> current;
};

} // namespace Engine::detail
