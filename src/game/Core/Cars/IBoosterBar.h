#pragma once
// What a car's boosters drive of the small bar shown over the car for a timed booster (the interface
// implements it; the car finds it on the bar objects of its template).

namespace Tarvik::Core::Cars
{

/// A bar showing what is left of a timed booster.
class IBoosterBar
{
public:
    virtual ~IBoosterBar() = default;

    /// A full bar of maxValue (seconds of gloves, or shots).
    virtual void Setup(float maxValue) = 0;
    /// Shows value.
    virtual void UpdateCurrentValue(float value) = 0;
    /// Full again, with a maximum of the current value plus additiveValue.
    virtual void UpdateMaxValue(float additiveValue) = 0;
};

} // namespace Tarvik::Core::Cars
