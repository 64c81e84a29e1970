/*
 * Drives AbTestController with a fetcher that answers from a map, to pin how a group name gets
 * from a fetch into the stored configuration. A test fills the map, raises DataFetchCompleted by
 * hand and reads the result from the settings store or RemoteConfig::Instance(). The fixture's
 * services come first, since they install that store.
 */
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/Common/Prefs.h"
#include "game/RemoteConfigurations/AbTestController.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace Tarvik::RemoteConfigurations
{
namespace
{

class FakeFetcher : public IDataFetcher
{
public:
    std::map<std::string, std::string> values;

protected:
    // An absent key gives nullopt, which stays distinct from a key whose value is empty text.
    std::optional<std::string> ValueText(const std::string& key, const char*) override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

class AbTestControllerTest : public ::testing::Test
{
protected:
    Tarvik::Testing::TestServices services;
    Engine::SettingsStore* store = &services.Store();
};

TEST_F(AbTestControllerTest, OnlyTheFirstCompletedFetchOfALaunchSetsTheGroup)
{
    auto owned = std::make_unique<FakeFetcher>();
    // The controller takes ownership, so this reference is kept to reach the fetcher and is valid
    // only while the controller lives.
    FakeFetcher& fetcher = *owned;
    AbTestController controller(std::move(owned));
    fetcher.values["group_name"] = "B";
    fetcher.DataFetchCompleted.Raise(fetcher);
    EXPECT_EQ(store->GetString(Common::Prefs::REMOTE_CONFIG_KEY), R"({"GroupName":"B"})");

    // The second fetch offers "C", yet the name must remain "B".
    fetcher.values["group_name"] = "C";
    fetcher.DataFetchCompleted.Raise(fetcher);
    EXPECT_EQ(RemoteConfig::Instance().GroupName, "B");
}

TEST_F(AbTestControllerTest, AFetchWithoutAGroupKeepsTheStoredName)
{
    store->SetString(Common::Prefs::REMOTE_CONFIG_KEY, R"({"GroupName":"A"})");
    auto owned = std::make_unique<FakeFetcher>();
    FakeFetcher& fetcher = *owned;
    AbTestController controller(std::move(owned));
    fetcher.DataFetchCompleted.Raise(fetcher);
    EXPECT_EQ(RemoteConfig::Instance().GroupName, "A");
}

TEST_F(AbTestControllerTest, ThisBuildsFetcherAnswersDefaults)
{
    Engine::InitLog();
    Engine::LogCapture log;
    AbTestController controller;
    EXPECT_EQ(controller.DataFetcher().GetValue("group_name", "none"), "none");
    EXPECT_TRUE(log.Contains("warning: [RemoteConfig] "));
}

} // namespace
} // namespace Tarvik::RemoteConfigurations
