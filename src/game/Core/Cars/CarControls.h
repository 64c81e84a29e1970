#pragma once
// What drives a car in one physics step. Whoever drives the car (the player's input through the match, a
// bot's brain) writes it; the car reads only this when it steps and then clears it, so the car never knows
// who is driving.

#include <optional>

namespace Tarvik::Core::Cars
{

/// One physics step's controls of one car; a plain record, cleared once the car has stepped.
struct CarControls
{
    /// Steering this step, -1 (left) .. 1 (right): the turn rate eases towards it and the car turns.
    /// Empty: the car does not turn this step.
    std::optional<float> steer;
    /// Nobody steers this step: the turn rate decays (applied before a steer written in the same step).
    bool stopSteering = false;
    /// A jump was asked for at this time (seconds since start; the latest request counts); the car's jump
    /// rules, judged at that time, decide whether it happens this step. Empty: no jump asked for.
    std::optional<float> jumpAskedAt;
};

} // namespace Tarvik::Core::Cars
