// The analytics record: the shipped data keeps every record local, and a collector address must be an
// http:// or https:// address.

#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigLoader.h"

#include "game/Configuration/ConfigFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace Tarvik::Configuration
{
namespace
{

using Json = nlohmann::ordered_json;
using Testing::ConfigFolder;

// The shipped folder is read in place, without the temporary copy the other tests edit, because
// nothing is changed here.
TEST(AnalyticsConfig, TheShippedDataNamesNoCollector)
{
    const auto config = LoadAnalyticsConfig(Testing::ShippedConfigFolder());
    EXPECT_EQ(config->CollectorAddress(), "");
    EXPECT_GE(config->BatchSize(), 1);
    // Equal delays pass; only a retry delay above its maximum fails.
    EXPECT_LE(config->RetryDelay(), config->MaxRetryDelay());
}

struct AddressCase
{
    // Several names contain spaces, which GoogleTest does not accept in a test name, so the suite
    // below passes a name generator.
    const char* name;
    const char* address;
    bool accepted;
};

class CollectorAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(CollectorAddressTest, IsAWebAddressOrNothing)
{
    const ConfigFolder folder;
    // The lambda needs no capture because GetParam is a static member.
    folder.Edit("AnalyticsConfig.json", [](Json& j) { j["collectorAddress"] = GetParam().address; });
    if (GetParam().accepted)
    {
        // The address must come back exactly as written, so a loader that trimmed or rewrote it
        // would fail here.
        EXPECT_EQ(LoadAnalyticsConfig(folder.Path())->CollectorAddress(), GetParam().address);
        // Without this return an accepted address would go on to the block below, load again and
        // fail.
        return;
    }
    try
    {
        LoadAnalyticsConfig(folder.Path());
        FAIL() << "accepted " << GetParam().address;
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_EQ(error.Source(), folder.File("AnalyticsConfig.json"));
        EXPECT_EQ(error.Field(), "collectorAddress");
        EXPECT_EQ(error.Expected(), "an http:// or https:// address, or an empty text");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectorAddressTest,
                         ::testing::Values(AddressCase{"empty", "", true},
                                           AddressCase{"https", "https://collect.sinkhole.test/v1", true},
                                           AddressCase{"http with port", "http://127.0.0.1:8080/collect",
                                                       true},
                                           AddressCase{"ftp", "ftp://collect.sinkhole.test/", false},
                                           AddressCase{"no scheme", "collect.sinkhole.test", false},
                                           AddressCase{"scheme only", "https://", false},
                                           AddressCase{"no host", "http:///collect", false}),
                         TestSupport::CaseName{});

TEST(AnalyticsConfig, ABatchSizeOfNoneIsRefused)
{
    const ConfigFolder folder;
    // Zero is the nearest integer below the minimum of 1 that the shipped data is held to.
    folder.Edit("AnalyticsConfig.json", [](Json& j) { j["batchSize"] = 0; });
    EXPECT_THROW(LoadAnalyticsConfig(folder.Path()), Engine::DataError);
}

} // namespace
} // namespace Tarvik::Configuration
