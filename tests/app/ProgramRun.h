#pragma once
// The program run as a player's shell would run it, its output caught in a file.

#include "engine/storage/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace App::Testing
{

/// How a run of the program ended.
struct ProgramRun
{
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

/// Runs the program with args (drawing offscreen, sound on the null device), its stdout and stderr
/// going to outputFile; waits for it to end.
inline ProgramRun RunGame(std::vector<std::string> args, const std::filesystem::path& outputFile)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // In the sanitizer build the program would end by reporting the software GL driver's start-up state,
    // which the driver never frees, as a leak; the game's own memory is checked by the in-process tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    args.insert(args.begin(), SD_GAME_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, SD_GAME_EXE, &files, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.output = Engine::Testing::ReadBytes(outputFile);
    return run;
}

} // namespace App::Testing
