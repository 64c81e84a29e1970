/*
 * Checks the catalogue's skin names against a mesh test supplied by the caller, then makes
 * see-through premium backgrounds opaque. Both checking loops finish before the first colour is
 * changed, so a catalogue that fails a check is left as it was.
 */
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/NotSupportedError.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Configuration
{
namespace
{

// The empty name is refused first, so hasBodyMesh is not asked about one. The index in the
// messages counts from 0 within its own list.
void CheckSkin(const std::string& skin, std::size_t index, const std::string& listName,
               const std::string& itemName, const std::function<bool(const std::string&)>& hasBodyMesh)
{
    if (skin.empty())
    {
        throw NotSupportedError("There is an invalid skin data in " + listName + " at element " +
                                std::to_string(index));
    }
    if (!hasBodyMesh(skin))
    {
        throw NotSupportedError("There is an invalid skin MESH data in " + itemName + " " + skin +
                                ", at config element " + std::to_string(index));
    }
}

} // namespace

void CarsConfig::OnValidate(const std::function<bool(const std::string& skinName)>& hasBodyMesh)
{
    const auto& usualSkins = UsualSkins();
    for (std::size_t i = 0; i < usualSkins.size(); ++i)
    {
        CheckSkin(usualSkins[i].Skin(), i, "skins config", "skin", hasBodyMesh);
    }
    for (std::size_t i = 0; i < premiumCars.size(); ++i)
    {
        CheckSkin(premiumCars[i].CarViewPrefab(), i, "premium cars config", "premium car", hasBodyMesh);
    }
    for (auto& premium : premiumCars)
    {
        // This is a local copy, so the new alpha has to be written back with SetBackgroundColor.
        // Colours already at 1 are skipped, and a second run changes and logs nothing.
        Engine::Color color = premium.BackgroundColor();
        if (color.a < 1.0f)
        {
            color.a = 1.0f;
            premium.SetBackgroundColor(color);
            // The markup colours the line in the data tools' log.
            spdlog::info("<color=aqua>Color background in \"{}\" was changed on 1</color>",
                         premium.CarViewPrefab());
        }
    }
}

} // namespace Tarvik::Configuration
