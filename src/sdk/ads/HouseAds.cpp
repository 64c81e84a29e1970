/*
 * Reads the house-ad catalogue from JSON and answers which ads fit a format or carry an id. Load
 * turns each entry of "ads" into a HouseAd and throws Engine::DataError at the first bad value, so
 * a catalogue is built whole or not at all. The lookups scan that list in file order and hand out
 * pointers into it, which are good only as long as the list itself.
 */
#include "sdk/ads/HouseAds.h"

#include "engine/storage/JsonRecord.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace Sdk::Ads
{

namespace
{

Engine::Color ParseColour(const std::string& text, const std::string& source, const std::string& field)
{
    // The length is tested first, so text[0] is read only from a string of seven characters; a
    // short form such as "#FFF" is refused.
    const bool shaped =
        text.size() == 7 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!shaped)
    {
        throw Engine::DataError(source, field, "a colour \"#RRGGBB\"",
                                source + ": " + field + ": expected a colour \"#RRGGBB\", found \"" + text +
                                    "\"");
    }
    // "#FF8000" parses to 0xFF8000; the shifts and masks give 255, 128 and 0, which become 1.0,
    // about 0.502 and 0.0. Alpha is fixed at 1 because the format has no digits for it.
    const long value = std::strtol(text.c_str() + 1, nullptr, 16);
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f,
            static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f,
            1.0f};
}

AdFormat ParseFormat(const std::string& text, const std::string& source, const std::string& field)
{
    // Comparing with ToString keeps the accepted spellings equal to the printed ones. The match is
    // exact, so "Banner" is refused.
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner})
    {
        if (text == ToString(format))
        {
            return format;
        }
    }
    throw Engine::DataError(source, field, "\"rewarded\", \"interstitial\" or \"banner\"",
                            source + ": " + field +
                                ": expected \"rewarded\", \"interstitial\" or \"banner\", found \"" + text +
                                "\"");
}

} // namespace

bool HouseAd::Fills(AdFormat format) const
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

HouseAdCatalogue HouseAdCatalogue::Load(const std::filesystem::path& file)
{
    const std::string source = file.string();
    Engine::JsonReader root(Engine::LoadJsonFile(file), source);
    std::vector<HouseAd> ads;
    std::set<std::string> ids;
    std::vector<Engine::JsonReader> entries = root.ObjectArray("ads");
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        Engine::JsonReader& entry = entries[i];
        const std::string path = "ads[" + std::to_string(i) + "]";
        HouseAd ad;
        ad.id = entry.String("id");
        // insert reports false for an id already seen. Find returns the first match, so a second
        // ad with the same id could never be looked up.
        if (!ids.insert(ad.id).second)
        {
            throw Engine::DataError(source, path + ".id", "a unique id",
                                    source + ": " + path + ".id: expected a unique id, \"" + ad.id +
                                        "\" is used twice");
        }
        const std::vector<std::string> formats = entry.StringArray("formats");
        for (std::size_t f = 0; f < formats.size(); ++f)
        {
            ad.formats.push_back(
                ParseFormat(formats[f], source, path + ".formats[" + std::to_string(f) + "]"));
        }
        ad.title = entry.String("title");
        ad.text = entry.String("text");
        ad.action = entry.String("action");
        ad.promotes = entry.String("promotes");
        if (ad.promotes != "level_block" && ad.promotes != "car" && ad.promotes != "trail")
        {
            throw Engine::DataError(
                source, path + ".promotes", "\"level_block\", \"car\" or \"trail\"",
                source + ": " + path + ".promotes: expected \"level_block\", \"car\" or \"trail\", found \"" +
                    ad.promotes + "\"");
        }
        ad.item = entry.String("item");
        ad.background = ParseColour(entry.String("background"), source, path + ".background");
        ad.accent = ParseColour(entry.String("accent"), source, path + ".accent");
        ad.videoSeconds = entry.Float("videoSeconds");
        // The negated test refuses NaN along with zero and negative lengths. An ad that does not
        // fill the rewarded format may keep such a value.
        if (ad.Fills(AdFormat::Rewarded) && !(ad.videoSeconds > 0))
        {
            throw Engine::DataError(source, path + ".videoSeconds", "a length above 0 seconds",
                                    source + ": " + path +
                                        ".videoSeconds: expected a length above 0 seconds for a rewarded ad");
        }
        entry.Finish();
        ads.push_back(std::move(ad));
    }
    root.Finish();
    return HouseAdCatalogue(std::move(ads));
}

HouseAdCatalogue::HouseAdCatalogue(std::vector<HouseAd> ads) : ads(std::move(ads)) {}

std::vector<const HouseAd*> HouseAdCatalogue::Filling(AdFormat format) const
{
    std::vector<const HouseAd*> result;
    for (const HouseAd& ad : ads)
    {
        if (ad.Fills(format))
        {
            // This is the address of the element in the member list, not of a copy, so the network
            // can hold it from load to display.
            result.push_back(&ad);
        }
    }
    return result;
}

const HouseAd* HouseAdCatalogue::Find(const std::string& id) const
{
    for (const HouseAd& ad : ads)
    {
        if (ad.id == id)
        {
            return &ad;
        }
    }
    return nullptr;
}

} // namespace Sdk::Ads
