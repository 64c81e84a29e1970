#pragma once
// The headless run: the engine loop on the fixed clock, no window and no sound.

#include "app/CommandLine.h"

namespace App
{

/// Seconds of one frame of the fixed clock.
inline constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
/// Frames run when --frames is not given.
inline constexpr long long HEADLESS_DEFAULT_FRAMES = 600;

/// Runs the scene for the requested number of frames and prints what it did; returns the exit status.
int RunHeadless(const Options& options);

} // namespace App
