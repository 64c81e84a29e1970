/*
 * Finds skins and trails in the catalogue by linear search, draws a random skin, and routes the
 * error reports of failed searches. A search that matches nothing reports the miss and returns the
 * first entry, so callers carry on with a usable value; an empty list that a search needs throws
 * instead. Results are references into the catalogue's own storage, so they must not outlive the
 * record. Reports go to the installed reporter if there is one, otherwise to the log.
 */
#include "game/Configuration/CarsConfig.h"

#include "engine/core/Installed.h"
#include "engine/core/Random.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <utility>

namespace Tarvik::Configuration
{

void CarsConfig::SetErrorReporter(ErrorReporter reporter)
{
    // Needs an installed CatalogueErrorReports, whereas ReportError below also copes with none.
    Engine::Installed<CatalogueErrorReports>::Require().reporter = std::move(reporter);
}

void CarsConfig::ReportError(const std::string& key, const std::string& message)
{
    // Data tools read catalogues without any services; their reports go to the log.
    if (const auto* reports = Engine::Installed<CatalogueErrorReports>::Get(); reports && reports->reporter)
    {
        reports->reporter(key, message);
        return;
    }
    // Without a run there is no analytics to report to; the line says what the report would have held.
    spdlog::error("[Analytics] {}: {}", key, message);
}

const std::string& CarsConfig::GetCarSkin(const std::string& carName) const
{
    if (carName == rewardedCar)
    {
        // The member is returned, not the equal argument, so the result does not hang on the
        // lifetime of the caller's string.
        return rewardedCar;
    }
    const auto& usualSkins = UsualSkins();
    if (usualSkins.empty())
    {
        throw std::invalid_argument("Skins config lenght is zero");
    }
    if (premiumCars.empty())
    {
        throw std::invalid_argument("Premium cars list length is zero");
    }
    for (const auto& skin : usualSkins)
    {
        if (skin.Skin() == carName)
        {
            return skin.Skin();
        }
    }
    for (const auto& premium : premiumCars)
    {
        if (premium.CarViewPrefab() == carName)
        {
            return premium.CarViewPrefab();
        }
    }
    // front() is valid here because the empty list has already thrown above.
    const std::string& fallback = usualSkins.front().Skin();
    ReportError("GetCarSkin",
                "Cannot find skin with name " + carName + " in list, returned first default one " + fallback);
    return fallback;
}

const TrailConfigObject& CarsConfig::GetCarTrails(const TrailConfigObject& trailConfig) const
{
    if (trails.empty())
    {
        throw std::invalid_argument("Trails list lenght is zero");
    }
    // The very record is wanted: a different record with the same name is not the catalogue's trail.
    for (const auto& trail : trails)
    {
        if (&trail == &trailConfig)
        {
            return trail;
        }
    }
    ReportError("GetCarTrails", "Cannot find trail with name " + trailConfig.Trail() +
                                    " in list, returned first default one " + trails.front().Trail());
    return trails.front();
}

const std::string& CarsConfig::GetRandomCarSkin() const
{
    const auto& usualSkins = UsualSkins();
    const int usualCount = static_cast<int>(usualSkins.size());
    const int total = usualCount + static_cast<int>(premiumCars.size());
    if (total == 0)
    {
        throw std::invalid_argument("Skins config lenght is zero");
    }
    // The indexing below needs total itself to be excluded. With 3 usual skins and 2 premium cars
    // r runs from 0 to 4: 0 to 2 pick a usual skin, 3 and 4 become premium indices 0 and 1.
    const int r = Engine::Random::Shared().Range(0, total);
    if (r < usualCount)
    {
        return usualSkins[static_cast<std::size_t>(r)].Skin();
    }
    return premiumCars[static_cast<std::size_t>(r - usualCount)].CarViewPrefab();
}

} // namespace Tarvik::Configuration
