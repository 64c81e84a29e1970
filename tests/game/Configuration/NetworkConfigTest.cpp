// The network record and the data folder's service addresses: the shipped data lists no service, so the
// game plays offline; each address must be a web address, at most two probes are listed, and a data
// folder's file replaces the shipped addresses.

#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigLoader.h"

#include "game/Configuration/ConfigFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Tarvik::Configuration
{
namespace
{

using Json = nlohmann::ordered_json;
using Testing::ConfigFolder;

// Empty addresses alone would not do: the time limit and the size limit must still hold usable
// values, because a data folder may supply addresses later.
TEST(NetworkConfig, TheShippedDataListsNoServiceSoTheGamePlaysOffline)
{
    const auto config = LoadNetworkConfig(Testing::ShippedConfigFolder());
    EXPECT_TRUE(config->EchoServers().empty());
    EXPECT_EQ(config->RemoteConfigAddress(), "");
    EXPECT_GT(config->RemoteConfigTimeLimit(), 0.0f);
    EXPECT_GE(config->RemoteConfigMaxBytes(), 1024);
}

struct EchoCase
{
    std::string name;
    // Kept as raw JSON, so that a row can also hold a value that is not a list.
    Json echoServers;
    bool accepted;
    // Left empty in accepted rows, where it is never read.
    std::string field; // of the error
};

class EchoServersTest : public ::testing::TestWithParam<EchoCase>
{
};

TEST_P(EchoServersTest, AreUpToTwoWebAddresses)
{
    const ConfigFolder folder;
    folder.Edit("NetworkConfig.json", [](Json& j) { j["echoServers"] = GetParam().echoServers; });
    if (GetParam().accepted)
    {
        // Only the number of addresses is compared here; the ServiceAddresses test below compares
        // an address itself.
        EXPECT_EQ(LoadNetworkConfig(folder.Path())->EchoServers().size(), GetParam().echoServers.size());
        return;
    }
    try
    {
        LoadNetworkConfig(folder.Path());
        FAIL() << "accepted " << GetParam().echoServers.dump();
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_EQ(error.Source(), folder.File("NetworkConfig.json"));
        // The name tells the two kinds of error apart: a fault in one entry carries its index, a
        // fault of the list as a whole does not.
        EXPECT_EQ(error.Field(), GetParam().field);
    }
}

// The three addresses are each valid, so that row fails on the count alone and names the whole
// list. An empty entry is refused, although an empty collectorAddress or remoteConfigAddress is
// accepted: having no probe is written as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, EchoServersTest,
    ::testing::Values(
        EchoCase{"none", Json::array(), true, ""},
        EchoCase{"two", Json::array({"http://127.0.0.1:1/", "https://probe.sinkhole.test/"}), true, ""},
        EchoCase{"three", Json::array({"http://a.test/", "http://b.test/", "http://c.test/"}), false,
                 "echoServers"},
        EchoCase{"an empty entry", Json::array({"http://a.test/", ""}), false, "echoServers[1]"},
        EchoCase{"another scheme", Json::array({"ftp://a.test/"}), false, "echoServers[0]"},
        EchoCase{"not a list", Json("http://a.test/"), false, "echoServers"}),
    TestSupport::CaseName{});

// A well-formed URL is not enough; the scheme has to be a web one here too.
TEST(NetworkConfig, ARemoteConfigAddressOfAnotherSchemeIsRefused)
{
    const ConfigFolder folder;
    folder.Edit("NetworkConfig.json", [](Json& j) { j["remoteConfigAddress"] = "file:///etc/passwd"; });
    EXPECT_THROW(LoadNetworkConfig(folder.Path()), Engine::DataError);
}

// Relies on the shipped folder having no ServiceAddresses.json, since the copy would contain it. A
// missing file gives an empty optional and not an error.
TEST(ServiceAddresses, ADataFolderWithoutTheFileChangesNothing)
{
    const ConfigFolder folder;
    EXPECT_FALSE(LoadServiceAddresses(folder.Path()).has_value());
}

TEST(ServiceAddresses, TheFileReplacesTheShippedAddresses)
{
    const ConfigFolder folder;
    // Written directly, because Edit would first have to load a file that does not exist yet. The
    // temporary stream closes at the end of the statement, so the text is on disk before the load.
    std::ofstream(folder.File("ServiceAddresses.json"))
        << R"({"collectorAddress":"http://127.0.0.1:9/collect","remoteConfigAddress":"http://127.0.0.1:9/rc",)"
        << R"("echoServers":["http://127.0.0.1:9/"]})";
    const auto addresses = LoadServiceAddresses(folder.Path());
    ASSERT_TRUE(addresses.has_value());
    EXPECT_EQ(addresses->CollectorAddress(), "http://127.0.0.1:9/collect");
    // Applied takes the folder's own network record and gives back one with the addresses
    // replaced.
    const NetworkConfig applied = addresses->Applied(*LoadNetworkConfig(folder.Path()));
    EXPECT_EQ(applied.RemoteConfigAddress(), "http://127.0.0.1:9/rc");
    // ASSERT stops the test here if the list is empty, before the next line indexes it.
    ASSERT_EQ(applied.EchoServers().size(), 1u);
    EXPECT_EQ(applied.EchoServers()[0], "http://127.0.0.1:9/");
}

TEST(ServiceAddresses, AFileThatLeavesAFieldOutNamesIt)
{
    const ConfigFolder folder;
    // The empty collector address is valid, so the error has to be about a missing field.
    // echoServers is missing too, but remoteConfigAddress is the one named.
    std::ofstream(folder.File("ServiceAddresses.json")) << R"({"collectorAddress":""})";
    try
    {
        LoadServiceAddresses(folder.Path());
        FAIL() << "accepted a file without remoteConfigAddress";
    }
    catch (const Engine::DataError& error)
    {
        EXPECT_EQ(error.Source(), folder.File("ServiceAddresses.json"));
        EXPECT_EQ(error.Field(), "remoteConfigAddress");
    }
}

} // namespace
} // namespace Tarvik::Configuration
