/*
 * Checks how a fetched document becomes the active values, how its stored copy serves the next
 * start, and what stays in place when a fetch fails. The fixture joins a real HTTP client, a
 * scene, a settings store and a loopback service. Fetches run as a routine on the scene, pumped
 * frame by frame until a shared outcome is marked done, and the tests then read the values, the
 * tag and the stored copy. Objects made in one test share its store, which is how a second one can
 * stand for the next start.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include "engine/core/Scene.h"
#include "engine/http/HttpTask.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/TempFolder.h"
#include "sdk/remoteconfig/ConfigCache.h"
#include "support/CaseName.h"
#include "support/LoopbackService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace Sdk::RemoteConfig::Tests
{
namespace
{

using TestSupport::Misbehaviour;

constexpr const char* PATH = "/config.json";
constexpr double FRAME = 1.0 / 60.0; // seconds

// What one fetch task ended with.
struct FetchOutcome
{
    bool done = false;
    bool activated = false;
    std::string error;
    int frames = 0; // frames run while it was going
};

// The outcome is held by shared pointer so that a routine still alive after Fetch has given up
// writes to valid memory. The service is a plain pointer and must outlive the routine. Only fetch
// errors are turned into text here.
Engine::Routine RunFetch(RemoteConfigService* service, std::shared_ptr<FetchOutcome> outcome)
{
    try
    {
        outcome->activated = co_await service->FetchAndActivate();
    }
    catch (const RemoteConfigFetchError& error)
    {
        outcome->error = error.what();
    }
    // Set last, so whoever sees it finds the result or the error already filled in.
    outcome->done = true;
}

// A scene pumping a real HTTP client, a settings store in a temp folder and a loopback service.
class RemoteConfigServiceTest : public ::testing::Test
{
protected:
    RemoteConfigServiceTest() { service.SetDocument(PATH, R"({"group_name":"B","speed":"1.5"})"); }

    RemoteConfigSettings Settings(std::string address) const
    {
        RemoteConfigSettings settings;
        settings.Address = std::move(address);
        settings.TimeLimit = 0.5;
        // Room enough for the small documents used here, but far below the 256 KiB that the
        // loopback service sends as its oversized body.
        settings.MaxDocumentBytes = 4096;
        return settings;
    }
    std::unique_ptr<RemoteConfigService> Make(std::string address)
    {
        // Every object made in a test gets the same client and store, so a later one finds the
        // copy that an earlier one saved.
        return std::make_unique<RemoteConfigService>(client, store.get(), Settings(std::move(address)));
    }

    // Runs frames of 1/60 s, with a short real pause each, until the fetch ends (at most ~15 s).
    FetchOutcome Fetch(RemoteConfigService& target)
    {
        auto outcome = std::make_shared<FetchOutcome>();
        scene.GetScheduler().Start(RunFetch(&target, outcome));
        for (int i = 0; i < 1500 && !outcome->done; ++i)
        {
            // The engine clock gains 1/60 s per frame while the sleep gives the network at least
            // 10 ms of real time. A limit of 0.5 s thus runs out after 30 frames, or roughly 0.3 s
            // of real time.
            scene.Frame(static_cast<float>(FRAME));
            ++outcome->frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(outcome->done) << "the fetch never ended";
        return *outcome;
    }

    // The order of these members matters: the pump needs the scene and client built before it, and
    // the store opens a file in the folder. Destruction runs the other way round.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::Open(folder / "settings.db");
    TestSupport::LoopbackService service;
    Engine::HttpClient client{1};
    Engine::Scene scene;
    Engine::HttpPump pump{scene, client};
};

TEST_F(RemoteConfigServiceTest, FetchActivatesTheDocumentAndTheNextStartUsesItsCopy)
{
    auto remote = Make(service.Url(PATH));
    const FetchOutcome outcome = Fetch(*remote);
    EXPECT_TRUE(outcome.activated) << outcome.error;
    EXPECT_EQ(remote->GetValue("group_name"), "B");
    EXPECT_EQ(remote->GetValue("speed"), "1.5");
    EXPECT_EQ(remote->ETag(), service.Tag(PATH));

    // With the service down, the second object can have its values only from the store.
    service.Down();
    const auto nextStart = Make(service.Url(PATH));
    EXPECT_EQ(nextStart->GetValue("group_name"), "B") << "the cached copy, before any fetch";
    EXPECT_EQ(nextStart->ETag(), service.Tag(PATH));
}

TEST_F(RemoteConfigServiceTest, DefaultsAnswerWhereNothingWasEverFetched)
{
    auto remote = Make(service.Url(PATH));
    remote->SetDefaults({{"group_name", "none"}});
    EXPECT_EQ(remote->GetValue("group_name"), "none");
    // A key with neither a fetched value nor a default gives empty text, not an error.
    EXPECT_EQ(remote->GetValue("missing"), "");

    Fetch(*remote);
    EXPECT_EQ(remote->GetValue("group_name"), "B") << "a fetched value comes before the default";
}

TEST_F(RemoteConfigServiceTest, UnchangedDocumentIsConfirmedByItsTagAndNotSentAgain)
{
    auto remote = Make(service.Url(PATH));
    Fetch(*remote);
    EXPECT_EQ(service.LastIfNoneMatch(PATH), "") << "nothing cached yet";

    const FetchOutcome again = Fetch(*remote);
    // An unchanged document is no failure: the fetch returns false and throws nothing.
    EXPECT_FALSE(again.activated);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(service.LastIfNoneMatch(PATH), service.Tag(PATH));
    EXPECT_EQ(remote->GetValue("group_name"), "B");

    // Setting a document also gives it a new tag, so the tag the client sends no longer matches
    // and the full body is served.
    service.SetDocument(PATH, R"({"group_name":"C"})");
    const FetchOutcome changed = Fetch(*remote);
    EXPECT_TRUE(changed.activated);
    EXPECT_EQ(remote->GetValue("group_name"), "C");
    EXPECT_EQ(remote->GetValue("speed"), "") << "a key the new document dropped is gone";
}

TEST_F(RemoteConfigServiceTest, NoAddressFetchesNothing)
{
    auto remote = Make("");
    const FetchOutcome outcome = Fetch(*remote);
    // An empty address ends the fetch quietly with false, and the hit count shows that no request
    // was made.
    EXPECT_FALSE(outcome.activated);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(service.Hits(PATH), 0);
}

// One way the service fails a fetch, and a part of the error's text.
struct FailureCase
{
    std::string name;
    Misbehaviour misbehaviour;
    std::string document; // served when misbehaviour is None
    std::string error;
};

// Adds only the parameter interface, because the fixture already derives from ::testing::Test and
// TestWithParam would bring in a second copy of it.
class RemoteConfigServiceFailure : public RemoteConfigServiceTest,
                                   public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RemoteConfigServiceFailure, FailedFetchThrowsAndKeepsTheActiveValuesAndTheirCopy)
{
    auto remote = Make(service.Url(PATH));
    // A good fetch has to come first, or there would be no active values and no copy to keep.
    ASSERT_TRUE(Fetch(*remote).activated);
    const std::string cached = store->GetString(CACHE_KEY);

    service.Misbehave(GetParam().misbehaviour);
    // The new tag that comes with this document matters where the misbehaviour is None: the
    // service then sends the bad body instead of a 304. In the other cases the document is not
    // served.
    service.SetDocument(PATH, GetParam().document);
    const FetchOutcome outcome = Fetch(*remote);
    EXPECT_FALSE(outcome.activated);
    EXPECT_NE(outcome.error.find(GetParam().error), std::string::npos) << outcome.error;
    EXPECT_EQ(remote->GetValue("group_name"), "B");
    // The stored text must be the same as before, so a rejected document has not replaced it even
    // in part.
    EXPECT_EQ(store->GetString(CACHE_KEY), cached);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigServiceFailure,
    ::testing::Values(
        FailureCase{"server error", Misbehaviour::Status500, "", "HTTP status 500"},
        FailureCase{"garbage body", Misbehaviour::Garbage, "", "expected a JSON document"},
        FailureCase{"over the size cap", Misbehaviour::Oversized, "", "response too large"},
        FailureCase{"redirect to another scheme", Misbehaviour::RedirectToFile, "", "Unsupported protocol"},
        FailureCase{"not an object", Misbehaviour::None, R"(["B"])", "expected an object of keys"},
        FailureCase{"value not text", Misbehaviour::None, R"({"speed":1.5})",
                    "field 'speed': expected a text value"}),
    TestSupport::CaseName{});

TEST_F(RemoteConfigServiceTest, RefusedConnectionFailsTheFetch)
{
    auto remote = Make(TestSupport::RefusedUrl(PATH));
    const FetchOutcome outcome = Fetch(*remote);
    EXPECT_FALSE(outcome.activated);
    EXPECT_NE(outcome.error, "");
    // Nothing was fetched, cached or set as a default in this test, so the value is empty.
    EXPECT_EQ(remote->GetValue("group_name"), "");
}

TEST_F(RemoteConfigServiceTest, SlowServiceRunsOutOfTimeOnTheEngineClockWhileFramesGoOn)
{
    service.Misbehave(Misbehaviour::Hold);
    auto remote = Make(service.Url(PATH));
    const FetchOutcome outcome = Fetch(*remote);
    EXPECT_NE(outcome.error.find("no answer within 0.5 s"), std::string::npos) << outcome.error;
    // 0.5 s of engine time is 30 frames of 1/60 s: the frames went on while the service held its answer.
    EXPECT_GE(outcome.frames, 30);
    // Two frames of slack over the 30 allow for starting the request and noticing its end.
    EXPECT_LE(outcome.frames, 32);
    service.Release();
}

TEST_F(RemoteConfigServiceTest, UnreadableCachedCopyIsKeptAsideAndNotUsed)
{
    // Has to be stored before the object is made: no fetch runs here, and the checks below expect
    // the copy to have been dealt with already.
    store->SetString(CACHE_KEY, "{broken");
    auto remote = Make(service.Url(PATH));
    EXPECT_EQ(remote->GetValue("group_name"), "");
    EXPECT_EQ(remote->ETag(), "");
    EXPECT_EQ(store->GetString(CACHE_CORRUPT_KEY), "{broken");
    // The broken text now lives under the other key alone, so the next start will not meet it
    // again.
    EXPECT_FALSE(store->HasKey(CACHE_KEY));
}

} // namespace
} // namespace Sdk::RemoteConfig::Tests
