/*
 * Checks the house-ad catalogue and the network settings in two ways: the shipped JSON files must
 * load with usable values, and deliberately broken catalogues must be refused with a precise
 * error. Each broken case writes its text to a temporary file, loads it and compares the source
 * and field carried by the DataError.
 */
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/NetworkSettings.h"

#include "engine/storage/DataError.h"
#include "engine/storage/TempFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Sdk::Ads
{
namespace
{

const std::filesystem::path SHIPPED = SD_TEST_DATA_DIR "/ads";

TEST(HouseAds, TheShippedCatalogueFillsEveryFormat)
{
    const HouseAdCatalogue catalogue = HouseAdCatalogue::Load(SHIPPED / "house-ads.json");
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner})
    {
        EXPECT_FALSE(catalogue.Filling(format).empty()) << ToString(format);
    }
    for (const HouseAd* ad : catalogue.Filling(AdFormat::Rewarded))
    {
        // A rewarded ad needs a positive length because the reward depends on watching the video
        // to its end.
        EXPECT_GT(ad->videoSeconds, 0) << ad->id;
    }
}

TEST(HouseAds, TheShippedNetworkIsHealthy)
{
    const NetworkSettings settings = NetworkSettings::Load(SHIPPED / "network.json");
    EXPECT_GE(settings.fillRate, 0.9f);
    EXPECT_LE(settings.loadLatency, 1.0f);
    EXPECT_EQ(settings.displayFailureRate, 0.0f);
}

/// A broken catalogue and the field its error must name.
struct BrokenCase
{
    const char* name;
    const char* text;
    const char* field;
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenCatalogue, NamesTheFileAndTheField)
{
    Engine::Testing::TempFolder folder;
    const std::filesystem::path file = folder / "house-ads.json";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file) << GetParam().text;
    try
    {
        HouseAdCatalogue::Load(file);
        FAIL() << "the broken catalogue loaded";
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_EQ(error.Source(), file.string());
        EXPECT_EQ(error.Field(), GetParam().field) << error.what();
    }
}

// Builds one complete ad by joining adjacent string literals, so both arguments must be literals
// themselves. The second one becomes the bare number after videoSeconds.
#define SD_AD(formats, extra)                                                                                \
    "{\"id\":\"a\",\"formats\":" formats                                                                     \
    ",\"title\":\"t\",\"text\":\"x\",\"action\":\"go\",\"promotes\":\"car\","                                \
    "\"item\":\"i\",\"background\":\"#102030\",\"accent\":\"#FFFFFF\",\"videoSeconds\":" extra "}"

// A length of 0 is an error only in the rewarded case: the two banner ads also have 0, yet their
// expected error is the repeated id at index 1.
INSTANTIATE_TEST_SUITE_P(
    HouseAds, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"unknown format", "{\"ads\":[" SD_AD("[\"popup\"]", "3") "]}", "ads[0].formats[0]"},
        BrokenCase{"video without length", "{\"ads\":[" SD_AD("[\"rewarded\"]", "0") "]}",
                   "ads[0].videoSeconds"},
        BrokenCase{"same id twice",
                   "{\"ads\":[" SD_AD("[\"banner\"]", "0") "," SD_AD("[\"banner\"]", "0") "]}", "ads[1].id"},
        BrokenCase{"missing list", "{}", "ads"}),
    TestSupport::CaseName{});

#undef SD_AD

} // namespace
} // namespace Sdk::Ads
