#pragma once
// What the sound manager reads from the run rather than from its scene object: the folder its clips
// are loaded from. The app's wiring owns one and installs it.

#include <filesystem>

namespace Tarvik::Core
{

/// The run's sound settings.
class SoundService
{
public:
    std::filesystem::path soundsFolder = "data/sounds"; ///< where the clips are read from
};

} // namespace Tarvik::Core
