/*
 * Checks how ConnectionProbes turns answers from real HTTP requests into the shared connection
 * flag. Two loopback services act as probe targets and can refuse, fail, redirect or hold their
 * answers. Each scene frame moves the engine clock by 1/60 s and pumps the client, so time limits
 * and waits are counted in frames while the network runs in real time. Most of the tests start the
 * probes, run frames until a number of probes has completed, and then read the flag.
 */
#include "game/Core/ConnectionProbes.h"

#include "engine/core/Scene.h"
#include "engine/http/HttpTask.h"
#include "game/Common/ConnectionState.h"
#include "support/CaseName.h"
#include "support/LoopbackService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Tarvik::Core::Tests
{
namespace
{

using TestSupport::Misbehaviour;

constexpr float FRAME = 1.0f / 60.0f; // seconds

// A scene pumping a real HTTP client, a connection flag and two loopback probe targets.
class ConnectionProbesTest : public ::testing::Test
{
protected:
    ConnectionProbesTest()
    {
        // Both targets answer at the root path by default; a test changes this with Misbehave or
        // Down.
        plain.SetDocument("/", "{}");
        secure.SetDocument("/", "{}");
    }

    // Runs frames of 1/60 s, with a short real pause each, until done (at most ~20 s); frames run.
    template <typename Done> int RunUntil(Done done)
    {
        int frames = 0;
        // 2000 frames are about 33 s of engine time, which leaves room for the longest waits here,
        // about 10 s each.
        for (; frames < 2000 && !done(); ++frames)
        {
            scene.Frame(FRAME);
            // The pause gives the sockets real time to make progress; without it the engine clock
            // would reach the time limits before a loopback answer could arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(done()) << "never happened";
        return frames;
    }

    TestSupport::LoopbackService plain;
    TestSupport::LoopbackService secure;
    Engine::HttpClient client{2};
    Engine::Scene scene;
    // Declared after the scene and the client it refers to, so it is destroyed before them.
    Engine::HttpPump pump{scene, client};
    Common::ConnectionState state;
};

TEST_F(ConnectionProbesTest, NoAddressListedCountsAsConnectedWithoutAProbe)
{
    state.SetConnected(false);
    ConnectionProbes probes(scene.GetScheduler(), client, state, {});
    probes.Start();
    EXPECT_TRUE(state.IsConnected());
    scene.Frame(FRAME);
    // A frame has run since the start, so a request launched late by the loop would be counted
    // here.
    EXPECT_EQ(client.PendingCount(), 0u);
}

// What each probe target does, and the flag that follows.
struct ProbeCase
{
    std::string name;
    bool plainUp;
    Misbehaviour secureBehaviour;
    bool connected;
};

class ConnectionProbeAnswers : public ConnectionProbesTest, public ::testing::WithParamInterface<ProbeCase>
{
};

TEST_P(ConnectionProbeAnswers, OneReachableAddressIsEnough)
{
    const std::string plainUrl = GetParam().plainUp ? plain.Url("/") : TestSupport::RefusedUrl();
    secure.Misbehave(GetParam().secureBehaviour);
    ConnectionProbes probes(scene.GetScheduler(), client, state, {plainUrl, secure.Url("/")});
    probes.Start();
    EXPECT_FALSE(state.IsConnected()) << "false until the first probe ends";
    RunUntil([&] { return probes.CompletedProbes() == 1; });
    EXPECT_EQ(state.IsConnected(), GetParam().connected);
    // Two requests for the race between the addresses and one for the fresh probe that may follow
    // make three.
    EXPECT_LE(plain.Hits("/") + secure.Hits("/"), 3) << "a probe sends at most three requests";
    secure.Release();
}

// The flag is expected to be false only when neither target gives a usable answer. A status of 500
// does not count as reachable, nor does a redirect that leaves the web schemes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionProbeAnswers,
    ::testing::Values(ProbeCase{"both up", true, Misbehaviour::None, true},
                      ProbeCase{"plain refused", false, Misbehaviour::None, true},
                      ProbeCase{"secure answers 500", true, Misbehaviour::Status500, true},
                      ProbeCase{"refused and 500", false, Misbehaviour::Status500, false},
                      ProbeCase{"refused and a redirect to another scheme", false,
                                Misbehaviour::RedirectToFile, false}),
    TestSupport::CaseName{});

TEST_F(ConnectionProbesTest, HangingTargetsAreGivenUpAfterTheTimeLimitWhileFramesGoOn)
{
    plain.Misbehave(Misbehaviour::Hold);
    secure.Misbehave(Misbehaviour::Hold);
    ConnectionProbes probes(scene.GetScheduler(), client, state, {plain.Url("/"), secure.Url("/")});
    probes.Start();
    const int frames = RunUntil([&] { return probes.CompletedProbes() == 1; });
    EXPECT_FALSE(state.IsConnected());
    // Two limits of 5 s in a row (the race, then the fresh probe) are 600 frames of 1/60 s on the engine
    // clock, run while the targets held their answers.
    EXPECT_GE(frames, 600);
    // Three frames of slack cover the hand-over between the steps; a larger excess would mean an
    // additional wait.
    EXPECT_LE(frames, 603);
    plain.Release();
    secure.Release();
}

TEST_F(ConnectionProbesTest, TheLoopProbesAgainAfterTheUpdateTimeAndSeesTheTargetComeBack)
{
    plain.Down();
    secure.Down();
    ConnectionProbes probes(scene.GetScheduler(), client, state, {plain.Url("/"), secure.Url("/")});
    probes.Start();
    RunUntil([&] { return probes.CompletedProbes() == 1; });
    EXPECT_FALSE(state.IsConnected());

    // Only one target returns and the other stays down, so the flag must turn true on a single
    // answer.
    secure.Up();
    const int frames = RunUntil([&] { return probes.CompletedProbes() == 2; });
    EXPECT_TRUE(state.IsConnected());
    // 10 s at 1/60 s a frame are 600 frames, counted from the end of the first probe.
    EXPECT_GE(frames, 600) << "the next probe waits 10 s of engine time";
}

TEST_F(ConnectionProbesTest, GoingAwayStopsTheLoopAndCancelsItsRequests)
{
    plain.Misbehave(Misbehaviour::Hold);
    secure.Misbehave(Misbehaviour::Hold);
    {
        ConnectionProbes probes(scene.GetScheduler(), client, state, {plain.Url("/"), secure.Url("/")});
        probes.Start();
        // Waits until both requests have reached their targets, so that leaving the scope has
        // something in flight to cancel.
        RunUntil([&] { return plain.Holding() + secure.Holding() == 2; });
    }
    // One frame after the destructor lets the pump and scheduler settle before both are checked
    // for leftovers.
    scene.Frame(FRAME);
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(scene.GetScheduler().RunningCount(), 0u);
    plain.Release();
    secure.Release();
}

} // namespace
} // namespace Tarvik::Core::Tests
