/*
 * Turns the tallies and stored error bodies of an analytics record store into one plain-text
 * report. A single pass over the tally prints the per-event totals at once, while level and step
 * counts are gathered in maps and printed after the loop, so the sections do not interleave. Error
 * bodies are parsed as JSON one by one, so an unreadable one costs only its own line.
 */
#include "app/AnalyticsSummary.h"

#include "game/AnalyticsSystems/Analytics.h"
#include "sdk/analytics/RecordStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <map>

namespace App
{
namespace
{

using Events = Tarvik::AnalyticsSystems::Analytics::Events;
using Params = Tarvik::AnalyticsSystems::Analytics::Params;

struct LevelRow
{
    std::int64_t started = 0;
    std::int64_t finished = 0;
};

std::string LocalTime(std::int64_t timeMs)
{
    // Whole seconds only: 1999 ms becomes second 1.
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string ErrorLine(const std::string& body)
{
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below catches it along with valid JSON of another kind.
    const auto record = nlohmann::json::parse(body, nullptr, false);
    if (!record.is_object())
    {
        return "  (unreadable)\n";
    }
    const auto& fields = record.value("fields", nlohmann::json::object());
    return fmt::format("  {}  [{}] {}. Exception: {}\n", LocalTime(record.value("time_ms", std::int64_t{0})),
                       record.value("name", std::string()), fields.value("message", std::string()),
                       fields.value("exception", std::string()));
}

} // namespace

std::string AnalyticsSummary(const std::filesystem::path& storeFile)
{
    if (!std::filesystem::exists(storeFile))
    {
        return fmt::format("Nothing recorded yet: {} does not exist.\n", storeFile.string());
    }
    Sdk::Analytics::RecordStore store(storeFile);
    std::string text = fmt::format("Analytics recorded in {}\n\nRecords by event\n", storeFile.string());
    // Keyed by number, so level 10 is listed after level 2; as text it would come before it.
    std::map<std::int64_t, LevelRow> levels;
    std::map<std::string, std::int64_t> steps;
    for (const auto& row : store.Tally())
    {
        if (row.Facet.empty())
        {
            text += fmt::format("  {:<28}{:>8}\n", row.Name, row.Count);
        }
        else if (row.Facet == Params::Level &&
                 (row.Name == Events::LevelStart || row.Name == Events::LevelFinish))
        {
            // The first row seen for a level creates it with zeros: 5 starts of level 3 and no
            // finish row print as 5 and 0.
            auto& level = levels[std::stoll(row.FacetValue)];
            (row.Name == Events::LevelStart ? level.started : level.finished) += row.Count;
        }
        else if (row.Facet == Params::LevelFinishStep && row.Name == Events::LevelFinishFunnel)
        {
            steps[row.FacetValue] += row.Count;
        }
    }
    text += "\nLevel funnel\n  level   started  finished\n";
    for (const auto& [level, row] : levels)
    {
        text += fmt::format("  {:>5}  {:>8}  {:>8}\n", level, row.started, row.finished);
    }
    if (!steps.empty())
    {
        text += "\nAfter the match\n";
        for (const auto& [step, count] : steps)
        {
            text += fmt::format("  {:<28}{:>8}\n", step, count);
        }
    }
    text += fmt::format("\nWaiting for the collector: {} records\n", store.Count());
    const auto errors = store.RecentErrors();
    text += errors.empty() ? "\nNo errors recorded\n" : "\nLast errors, newest first\n";
    for (const auto& body : errors)
    {
        text += ErrorLine(body);
    }
    return text;
}

} // namespace App
