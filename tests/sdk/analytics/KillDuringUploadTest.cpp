// A process that records and uploads is killed with SIGKILL; after a restart every record it had handed
// over either reaches the collector, counted by id, or is still stored, and the restart sends the rest.

#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"

#include "Collector.h"
#include "engine/storage/TempFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Sdk::Analytics::Tests
{
namespace
{

// At 10 records a batch this makes 30 batches, enough for a kill to land in the middle of the
// upload.
constexpr int RECORDS = 300;

// Shared by the child and the restarted recorder, so both use the same file and address. The short
// retry and idle times keep the test quick, while the much longer time limit leaves a held request
// waiting.
RecorderSettings Settings(const std::filesystem::path& file, std::string url)
{
    RecorderSettings settings;
    settings.File = file;
    settings.Upload.CollectorUrl = std::move(url);
    settings.Upload.BatchSize = 10;
    settings.Upload.TimeLimit = 60;
    settings.Upload.RetryBase = 0.02;
    settings.Upload.RetryCap = 0.1;
    settings.Upload.IdleCheck = 0.05;
    return settings;
}

// Runs in the forked child: no gtest here; it leaves only by being killed (or _exit on a failure).
[[noreturn]] void RecordAndUpload(const std::filesystem::path& file, const std::string& url, int out)
{
    // No exception may leave this function, or the child would unwind into its copy of the
    // parent's test. _exit also skips the exit handlers and buffered output inherited through
    // fork.
    try
    {
        EventRecorder recorder(Settings(file, url));
        std::string lines;
        for (int i = 0; i < RECORDS; ++i)
        {
            lines += recorder.RecordEvent("level_finish", {{"place", std::int64_t{i % 8 + 1}}}) + "\n";
        }
        // The ids are sent only after this wait, so the parent cannot kill the child before its
        // records have been written.
        recorder.WaitWritten();
        recorder.Flush();
        lines += "written\n";
        // A pipe may accept only part of the data in one write, so the loop continues from the
        // first unsent byte.
        for (std::size_t sent = 0; sent < lines.size();)
        {
            const ssize_t n = ::write(out, lines.data() + sent, lines.size() - sent);
            if (n <= 0)
            {
                _exit(3);
            }
            sent += static_cast<std::size_t>(n);
        }
        // Keeps the recorder alive, and with it the upload, until the signal arrives.
        for (;;)
        {
            ::pause();
        }
    }
    catch (...)
    {
        _exit(2);
    }
}

// Collects ids until the marker line arrives. If the child exits early, the read returns 0 and the
// shorter list fails the size check in the test.
std::vector<std::string> ReadIds(int in)
{
    std::string text;
    char buffer[4096];
    // The search covers all text so far because one read can end in the middle of an id or of the
    // marker.
    while (text.find("written\n") == std::string::npos)
    {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n <= 0)
        {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    std::vector<std::string> ids;
    // Takes complete lines only: "a\nb\nwritten\n" gives a and b.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    {
        if (text.compare(start, end - start, "written") != 0)
        {
            ids.push_back(text.substr(start, end - start));
        }
    }
    return ids;
}

bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a condition met just at the deadline still counts.
    return done();
}

struct KillCase
{
    const char* name;
    CollectorMode mode;
    // Batches the collector must have seen before the kill.
    int requestsBeforeKill;
};

class KillDuringUploadTest : public ::testing::TestWithParam<KillCase>
{
};

TEST_P(KillDuringUploadTest, EveryRecordReachesTheCollectorOrIsStillStored)
{
    const KillCase& c = GetParam();
    Engine::Testing::TempFolder folder;
    const auto file = folder / RecordStore::DEFAULT_FILE_NAME;
    Collector collector;
    collector.SetMode(c.mode);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(pipeEnds[0]);
        // Only the forking thread exists in the child, so its copy of the collector has no server
        // thread and must not be destroyed there. The call does not return, which prevents that.
        RecordAndUpload(file, collector.Url(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now; otherwise a dead child would not produce an
    // end of file here.
    const auto ids = ReadIds(pipeEnds[0]);
    ::close(pipeEnds[0]);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(RECORDS));
    ASSERT_TRUE(WaitFor([&] { return collector.Requests() >= c.requestsBeforeKill; }));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tells the kill apart from a child that had already left with code 2 or 3.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Right after the kill: nothing is lost between the collector and the file.
    {
        const auto received = collector.Received();
        // The inner scope closes this store before the restarted recorder opens the same file.
        RecordStore store(file);
        const auto queued = store.QueuedIds();
        const std::set<std::string> stored(queued.begin(), queued.end());
        for (const std::string& id : ids)
        {
            // Being in both places is allowed: a held request has been recorded by the collector,
            // but the child has had no answer that would let it drop the records.
            ASSERT_TRUE(received.count(id) == 1 || stored.count(id) == 1) << id;
        }
    }

    // This also reopens the port after Refused mode. The release then frees the handler still
    // holding the dead child's request.
    collector.SetMode(CollectorMode::Accept);
    collector.Release();
    {
        EventRecorder restarted(Settings(file, collector.Url()));
        restarted.Flush();
        ASSERT_TRUE(WaitFor([&] { return RecordStore(file).Count() == 0; }));
    }
    const auto received = collector.Received();
    for (const std::string& id : ids)
    {
        // Counting a map key tests presence, not the number of arrivals, so a record sent again
        // after the restart passes.
        EXPECT_EQ(received.count(id), 1u) << id;
    }
    // Equal sizes show that the collector received no id beyond those the child reported.
    EXPECT_EQ(received.size(), ids.size());
}

// The kill comes during the first request, after at least 7 requests of up to 10 records each, or
// with nothing delivered, where the 0 makes the wait end at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillDuringUploadTest,
    ::testing::Values(KillCase{"while a request waits for its answer", CollectorMode::Hold, 1},
                      KillCase{"between accepted batches", CollectorMode::Accept, 7},
                      KillCase{"while the collector refuses", CollectorMode::Refused, 0}),
    TestSupport::CaseName{});

} // namespace
} // namespace Sdk::Analytics::Tests
