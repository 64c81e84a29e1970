#pragma once
// What the sound manager and the music player read from the run rather than from their scene object:
// the folders their clips and loops are loaded from. The app's wiring owns one and installs it.

#include <filesystem>

namespace Tarvik::Core
{

/// The run's sound settings.
class SoundService
{
public:
    std::filesystem::path soundsFolder = "data/sounds"; ///< where the sound manager's clips are read from
    std::filesystem::path musicFolder = "data/music";   ///< where the music loops are read from
};

} // namespace Tarvik::Core
