#pragma once
// The base of the booster settings a pickup template carries (gloves or rocket launcher; none for coins).

namespace Tarvik::Configuration
{

/// Booster settings of a pickup; GlovesConfig and RocketLauncherConfig derive from it.
class PickUpConfig
{
public:
    virtual ~PickUpConfig() = default;

protected:
    PickUpConfig() = default;
    PickUpConfig(const PickUpConfig&) = default;
    PickUpConfig& operator=(const PickUpConfig&) = default;
};

} // namespace Tarvik::Configuration
