// The game's services against real loopback services, as a player's runs meet them: twenty headless
// matches with the tour are recorded, summarised and delivered to a collector once each, carrying the
// A/B group fetched from a remote-configuration service; and with the probe target pulled down, Play
// shows the no-internet popup, whose retry starts the match once the target is back and has the remote
// configuration load again.

#include "LoopbackCollector.h"
#include "ProgramRun.h"
#include "StoreGame.h"

#include "engine/storage/TempFolder.h"
#include "game/Core/Pinger.h"
#include "game/UI/NoInternetConnectionPopup.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"
#include "support/LoopbackService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace App::Testing
{
namespace
{

// Both tests write a ServiceAddresses.json into the data folder before the game starts, and that
// file points the game at servers run by the test itself. The first works from outside: it spawns
// the program, drains what is left in its record file with a recorder of its own, then compares
// the collector's counts, the store's tally and the printed summary. The second works in-process,
// stepping frames of the fixture's game while it takes the probe target down and up. Network
// answers come in real time, so both wait by polling a condition against a deadline.
constexpr int MATCHES = 20;
constexpr const char* REMOTE_CONFIG = "/remote-config.json";

void WriteServiceAddresses(const std::filesystem::path& dataDir, const std::string& collector,
                           const std::string& remoteConfig, const std::vector<std::string>& echoServers)
{
    // Succeeds whether or not the folder exists: the first test names one not made yet, the second
    // passes the profile folder that Start has just created.
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before a game is started on the folder.
    std::ofstream(dataDir / "ServiceAddresses.json") << nlohmann::json{
        {"collectorAddress", collector},
        {"remoteConfigAddress", remoteConfig},
        {"echoServers", echoServers}}.dump(2);
}

TEST(ServicesProof, TwentyMatchesWithTheTourAreSummarisedAndDeliveredOnceEachWithTheFetchedGroup)
{
    LoopbackCollector collector;
    TestSupport::LoopbackService web;
    web.SetDocument(REMOTE_CONFIG, R"({"group_name":"B"})");
    Engine::Testing::TempFolder folder;
    const auto dataDir = folder / "data";
    WriteServiceAddresses(dataDir, collector.Url(), web.Url(REMOTE_CONFIG), {});

    // RunGame waits for the process to end, so the program is no longer writing to the record file
    // when the test opens it below.
    const ProgramRun play = RunGame({"--headless", "--matches", std::to_string(MATCHES), "--tour", "--seed",
                                     "11", "--data-dir", dataDir.string()},
                                    folder / "play.txt");
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("tour: settings opened "), std::string::npos) << play.output;
    EXPECT_GE(web.Hits(REMOTE_CONFIG), 1);

    // What the run left unsent goes now, from the same file, as the next start would send it.
    const auto file = dataDir / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME;
    {
        // The recorder lives only in this block, so it is destroyed before the store is opened
        // again for the final counts.
        Sdk::Analytics::RecorderSettings settings;
        settings.File = file;
        settings.Upload.CollectorUrl = collector.Url();
        settings.Upload.IdleCheck = 0.05;
        Sdk::Analytics::EventRecorder recorder(settings);
        recorder.Flush();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Each pass opens the store afresh to see what the recorder has removed. Running out of
        // time is not reported here; the assertion on Count after the block does that.
        while (Sdk::Analytics::RecordStore(file).Count() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Sdk::Analytics::RecordStore store(file);
    ASSERT_EQ(store.Count(), 0u) << "everything reached the collector";

    std::map<std::string, std::int64_t> delivered;
    for (const auto& [id, times] : collector.Received())
    {
        EXPECT_EQ(times, 1) << id << " counted once by its id";
    }
    std::string lastGroup;
    // Lies below any real time, so the first profile record is always taken. The records need not
    // come in time order: times 100, 300, 200 leave the group of 300.
    std::int64_t lastProfileTime = -1;
    for (const auto& [id, record] : collector.Records())
    {
        ++delivered[record["name"].get<std::string>()];
        if (record["kind"] == "profile" && record["time_ms"].get<std::int64_t>() >= lastProfileTime)
        {
            lastProfileTime = record["time_ms"].get<std::int64_t>();
            lastGroup = record["fields"]["ab_test_group_name"].get<std::string>();
        }
    }
    std::map<std::string, std::int64_t> recorded;
    // The tally outlives delivery: Count is 0 by now, yet these rows still tell how many records
    // of each name were made.
    for (const auto& row : store.Tally())
    {
        // Rows with a facet are left out because the assignment below would let them overwrite the
        // total of their name.
        if (row.Facet.empty())
        {
            recorded[row.Name] = row.Count;
        }
    }
    EXPECT_EQ(recorded["level_start"], MATCHES);
    EXPECT_EQ(recorded["level_finish"], MATCHES);
    // A lower bound of 40 for 20 matches; the comparison of the maps below holds the exact number
    // to what the collector got.
    EXPECT_GE(recorded["profile"], 2 * MATCHES);
    // Whole maps are compared, so a name found on one side alone fails as well as a differing
    // count.
    EXPECT_EQ(delivered, recorded) << "the collector received every record the run made";
    EXPECT_EQ(lastGroup, "B") << "the fetched group travels with the profile";

    const ProgramRun summary =
        RunGame({"--analytics-summary", "--data-dir", dataDir.string()}, folder / "summary.txt");
    ASSERT_EQ(summary.exitCode, 0) << summary.output;
    for (const auto& [name, count] : recorded)
    {
        EXPECT_NE(summary.output.find(name), std::string::npos) << name << "\n" << summary.output;
    }
    // The line of an event is its name and its count, apart.
    const std::size_t line = summary.output.find("  level_start ");
    ASSERT_NE(line, std::string::npos) << summary.output;
    // Cuts from the name to the end of its line, so that the text after the last space is the
    // count: "  level_start   20" gives "20".
    const std::string rest = summary.output.substr(line, summary.output.find('\n', line) - line);
    EXPECT_EQ(rest.substr(rest.find_last_of(' ') + 1), std::to_string(MATCHES)) << rest;
}

// The headless game on a loopback probe target that the test pulls down and brings back.
class NoInternetOnPlay : public StoreGame
{
protected:
    NoInternetOnPlay()
    {
        target.SetDocument("/", "{}");
        remote.SetDocument(REMOTE_CONFIG, R"({"group_name":"B"})");
        // Start calls this once the profile folder exists and before the game is built.
        beforeBuild = [this](const std::filesystem::path& dataDir)
        { WriteServiceAddresses(dataDir, "", remote.Url(REMOTE_CONFIG), {target.Url("/")}); };
    }
    // Frames with a short real pause, until done (at most ~30 s of real time).
    template <typename Done> bool RunUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the very last step still counts.
        return done();
    }
    Tarvik::UI::NoInternetConnectionPopup* Popup() const
    {
        // Searched anew on every call, so no pointer to a popup is held across frames in which it
        // may close.
        for (auto* popup : Tarvik::UI::Common::ScreenController::Instance()->OpenPopups())
        {
            if (auto* found = dynamic_cast<Tarvik::UI::NoInternetConnectionPopup*>(popup))
            {
                return found;
            }
        }
        return nullptr;
    }
    Engine::SceneObject& RetryButton() const
    {
        // Needs the popup to be open; the test asserts Popup() before each use.
        return Popup()->GetSceneObject().GetTransform().Find("Dialog/RetryButton")->GetSceneObject();
    }
    // False when the check has ended and also when the popup is gone, so a wait for it to end must
    // be followed by a look at Popup().
    bool Checking() const { return Popup() != nullptr && Popup()->IsChecking(); }

    TestSupport::LoopbackService target;
    TestSupport::LoopbackService remote;
};

TEST_F(NoInternetOnPlay, PullingTheTargetDownShowsThePopupAndARetryOnceItIsBackStartsTheMatch)
{
    Start();
    ASSERT_TRUE(RunUntil([] { return Tarvik::Core::Pinger::IsConnected(); })) << "the target is up";
    ASSERT_TRUE(RunUntil([&] { return remote.Hits(REMOTE_CONFIG) == 1; })) << "the start-up fetch";

    target.Down();
    ASSERT_TRUE(RunUntil([] { return !Tarvik::Core::Pinger::IsConnected(); }))
        << "the probe loop notices within its period";
    Press(Object("UIRoot/Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    ASSERT_NE(Popup(), nullptr) << "Play shows the no-internet popup";
    EXPECT_EQ(app->GetMeta()->GamePlace(), Tarvik::Model::GamePlace::Menu);

    Press(RetryButton());
    ASSERT_TRUE(RunUntil([&] { return !Checking(); }));
    ASSERT_NE(Popup(), nullptr) << "a retry while the target is down keeps the popup";
    EXPECT_EQ(app->GetMeta()->GamePlace(), Tarvik::Model::GamePlace::Menu);

    target.Up();
    Press(RetryButton());
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr; })) << "a retry once it is back clears it";
    Run(0.5f);
    EXPECT_NE(app->GetMeta()->GamePlace(), Tarvik::Model::GamePlace::Menu) << "and the match starts";
    // The configuration service stays up throughout and only the probe target goes down, so the
    // count moves from 1 to 2 through the reconnect.
    EXPECT_TRUE(RunUntil([&] { return remote.Hits(REMOTE_CONFIG) == 2; }))
        << "the reconnect loads the remote configuration again";
}

} // namespace
} // namespace App::Testing
