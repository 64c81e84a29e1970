#pragma once
// What the analytics store of a data folder recorded, as text for `--analytics-summary`.

#include <filesystem>
#include <string>

namespace App
{

/// Counts per event, the level funnel (matches started and finished per level, and the steps after
/// a match), the records still waiting for a collector and the last errors of the store file. A
/// missing file says that nothing was recorded (and is not created). Throws std::runtime_error when the
/// file cannot be read.
std::string AnalyticsSummary(const std::filesystem::path& storeFile);

} // namespace App
