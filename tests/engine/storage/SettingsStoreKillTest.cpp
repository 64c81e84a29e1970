// Power-cut safety: a writer process is killed at random moments while it rewrites one growing record,
// and every time the store must open with the last committed record whole.

#include "engine/storage/SettingsStore.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine
{
namespace
{

constexpr const char* RECORD_KEY = "Record";
constexpr int ROUNDS = 50;
// Bounds the wait for a round's first report, so a writer that hangs fails the test instead of
// blocking it.
constexpr int FIRST_COMMIT_WAIT_MS = 20000;

std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Reading the bytes as unsigned keeps values from 128 up from being sign-extended into the
    // upper bits of the hash.
    for (unsigned char byte : bytes)
    {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// Record k: a text header with k, the payload length and its checksum, then k*37 % 20000 payload bytes.
std::string MakeRecord(std::uint32_t k)
{
    // The length wraps, so records shrink as well as grow: k=540 gives 19980 bytes and k=541 gives
    // 17.
    std::string payload(static_cast<std::size_t>(k) * 37 % 20000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
    {
        // Bytes depend on k as well as on position, so a stretch left over from the record before
        // would not match.
        payload[i] = static_cast<char>((k * 31 + i * 7) & 0xff);
    }
    char header[96];
    std::snprintf(header, sizeof(header), "k=%" PRIu32 " length=%zu checksum=%016" PRIx64 "\n", k,
                  payload.size(), Checksum(payload));
    return header + payload;
}

// A record whose header parses keeps its k even if the payload is damaged, so the test can say
// which one is torn.
struct Record
{
    std::uint32_t k = 0;
    bool whole = false;
};

std::optional<Record> ParseRecord(const std::string& bytes)
{
    // The payload may hold line breaks too, so the first one ends the header. Text without any,
    // the empty string included, gives no record.
    const std::size_t end = bytes.find('\n');
    if (end == std::string::npos)
    {
        return std::nullopt;
    }
    Record record;
    std::size_t length = 0;
    std::uint64_t checksum = 0;
    if (std::sscanf(bytes.substr(0, end).c_str(), "k=%" SCNu32 " length=%zu checksum=%" SCNx64, &record.k,
                    &length, &checksum) != 3)
    {
        return std::nullopt;
    }
    const std::string_view payload = std::string_view(bytes).substr(end + 1);
    record.whole = payload.size() == length && Checksum(payload) == checksum;
    return record;
}

// Runs in the forked child: no gtest here, and it leaves only by _exit or by being killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd)
{
    try
    {
        auto store = SettingsStore::Open(file);
        const auto last = ParseRecord(store->GetString(RECORD_KEY));
        // Carries on from the record left by the round before, so k keeps rising across kills.
        for (std::uint32_t k = last ? last->k + 1 : 1;; ++k)
        {
            store->SetString(RECORD_KEY, MakeRecord(k));
            // Reported only after SetString returns, so a kill between the two leaves a stored
            // record without a report. So few bytes go into a pipe in one piece, and the parent
            // does not see half a number.
            if (write(reportFd, &k, sizeof(k)) != static_cast<ssize_t>(sizeof(k)))
            {
                _exit(3);
            }
        }
    }
    catch (...)
    {
        // Skips the exit handlers and static destructors inherited from the parent. The status
        // tells an exception (2) from a failed report (3).
        _exit(2);
    }
}

// Reads one reported k; false at end of stream or when nothing came within waitMs.
bool ReadReport(int fd, std::uint32_t& k, int waitMs)
{
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, waitMs) != 1)
    {
        return false;
    }
    // Once the writer's end is closed and the pipe is empty, poll still returns 1 but read gives 0
    // bytes, which makes this false.
    return read(fd, &k, sizeof(k)) == static_cast<ssize_t>(sizeof(k));
}

TEST(SettingsStoreKillTest, KilledWriterNeverLeavesAHalfWrittenRecord)
{
    Testing::TempFolder temp;
    const auto file = temp / SettingsStore::DEFAULT_FILE_NAME;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sleepMs(1, 30);

    int whole = 0;
    for (int round = 0; round < ROUNDS; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        // The parent has to give up its own write end, or the pipe would never reach end of stream
        // and the draining loop below would wait forever.
        close(fds[1]);

        std::uint32_t reported = 0;
        const bool started = ReadReport(fds[0], reported, FIRST_COMMIT_WAIT_MS);
        if (started)
        {
            // Starts after the first report, so the kill lands while the writer is in its loop and
            // not during start-up.
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the parent opens the same file.
        waitpid(child, &status, 0);
        // Drains the reports still in the pipe to find the last one. Waiting without limit is fine
        // here, as the dead writer's end is closed.
        for (std::uint32_t k = 0; ReadReport(fds[0], k, -1);)
        {
            reported = k;
        }
        close(fds[0]);
        // Checked only now because ASSERT returns at once, which earlier would have left the child
        // running and the pipe open.
        ASSERT_TRUE(started) << "the writer never committed a record";
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        // The store is a temporary, destroyed at the end of this statement and so before the next
        // round forks.
        const auto record = ParseRecord(SettingsStore::Open(file)->GetString(RECORD_KEY));
        ASSERT_TRUE(record.has_value()) << "no readable record after k=" << reported;
        EXPECT_TRUE(record->whole) << "record " << record->k << " is torn";
        // With 41 reported last, 41 or 42 is right: 42 if the kill fell between the commit and its
        // report. Anything lower would be a lost commit.
        EXPECT_TRUE(record->k == reported || record->k == reported + 1)
            << "found record " << record->k << ", last reported " << reported;
        whole += record->whole && (record->k == reported || record->k == reported + 1) ? 1 : 0;
    }
    EXPECT_EQ(whole, ROUNDS);
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

} // namespace
} // namespace Engine
