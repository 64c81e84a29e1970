#pragma once
// Runs one measurement of a benchmark in a child process of its own, so that the peak memory and the
// start-up state of one run do not carry into the next, and reads its figures back through a pipe.
// Figures must be trivially copyable; a child that fails hands back default figures.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <type_traits>

namespace Bench
{

/// measure() in a forked child; its result, or Figures{} when the child could not report.
template <typename Figures, typename Measure> Figures RunInChild(Measure&& measure)
{
    static_assert(std::is_trivially_copyable_v<Figures>, "figures travel through a pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0)
    {
        std::perror("pipe");
        return {};
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("fork");
        close(channel[0]);
        close(channel[1]);
        return {};
    }
    if (child == 0)
    {
        close(channel[0]);
        const Figures figures = measure();
        const bool written = write(channel[1], &figures, sizeof figures) == sizeof figures;
        close(channel[1]);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    Figures figures;
    if (read(channel[0], &figures, sizeof figures) != sizeof figures)
    {
        figures = {};
    }
    close(channel[0]);
    int exitStatus = 0;
    waitpid(child, &exitStatus, 0);
    return figures;
}

} // namespace Bench
