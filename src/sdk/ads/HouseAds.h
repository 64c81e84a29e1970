#pragma once
// The house ads the local network serves: cards promoting the game's own level blocks, premium cars and
// trails, described as data (data/ads/house-ads.json). Each names the formats it can fill.

#include "engine/core/Color.h"
#include "sdk/ads/AdSdk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sdk::Ads
{

/// One house ad.
struct HouseAd
{
    std::string id;                ///< creative id, unique in the catalogue
    std::vector<AdFormat> formats; ///< the formats it can fill
    std::string title;             ///< the card's headline
    std::string text;              ///< one line under it
    std::string action;            ///< the button's text
    std::string promotes;          ///< "level_block", "car" or "trail"
    std::string item;              ///< the promoted item's name
    Engine::Color background;      ///< the card's colour
    Engine::Color accent;          ///< the headline's and the progress bar's colour
    float videoSeconds = 0;        ///< length of the rewarded video, seconds

    /// Whether it can fill the format.
    bool Fills(AdFormat format) const;
};

/// Every house ad, in file order.
class HouseAdCatalogue
{
public:
    /// Reads the catalogue file; Engine::DataError names the file, the field and what was expected.
    static HouseAdCatalogue Load(const std::filesystem::path& file);
    /// A catalogue of the given ads.
    explicit HouseAdCatalogue(std::vector<HouseAd> ads);

    /// Every ad.
    const std::vector<HouseAd>& Ads() const { return ads; }
    /// The ads that fill a format.
    std::vector<const HouseAd*> Filling(AdFormat format) const;
    /// The ad of a creative id, or null.
    const HouseAd* Find(const std::string& id) const;

private:
    std::vector<HouseAd> ads;
};

} // namespace Sdk::Ads
