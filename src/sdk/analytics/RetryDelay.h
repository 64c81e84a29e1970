#pragma once
// How long the uploader waits before trying again after failed attempts in a row.

namespace Sdk::Analytics
{

/// base * 2^(failures - 1) seconds, never more than cap; 0 when failures <= 0. Inputs in seconds.
double RetryDelay(int failures, double base, double cap);

} // namespace Sdk::Analytics
