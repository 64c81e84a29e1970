// Sinkhole Derby: entry point. Parses the command line, loads the data and runs the game.

#include "app/AnalyticsSummary.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataError.h"
#include "sdk/analytics/RecordStore.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <exception>
#include <new>

namespace
{

/// Ends the run with one line on stderr.
int Fail(int status, const char* what)
{
    std::fprintf(stderr, "sinkhole-derby: %s\n", what);
    return status;
}

int PrintAnalyticsSummary(const App::Options& options)
{
    const auto folder = Engine::ResolveDataDirectory(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
    std::fputs(App::AnalyticsSummary(folder / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME).c_str(),
               stdout);
    return 0;
}

int Play(const App::Options& options)
{
    const auto dataRoot = App::DataRoot();
    spdlog::debug("[App] data from {}", dataRoot.string());
    App::GameApp app(options);
    app.Load(dataRoot);
    app.BuildScene();
    try
    {
        return options.headless ? app.RunHeadless() : app.RunWindow();
    }
    catch (...)
    {
        // The run cannot go on; the profile as it stands is worth keeping if the machine still lets us.
        try
        {
            app.SaveProfile();
        }
        catch (const std::exception& e)
        {
            spdlog::error("[App] the profile could not be saved on the way out: {}", e.what());
        }
        throw;
    }
}

} // namespace

// Every way out of the program is a status and at most one line: 2 for bad data or a bad command line
// (the line names the file or option, the field and what was expected), 1 for a fault of the machine
// (a folder that cannot be written, a full disk, a locked store, no memory). Nothing escapes as an abort.
int main(int argc, char** argv)
{
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.options)
    {
        return parsed.exitCode;
    }
    const App::Options& options = *parsed.options;
    try
    {
        Engine::InitLog(options.verbose);
        return options.analyticsSummary ? PrintAnalyticsSummary(options) : Play(options);
    }
    catch (const Engine::DataError& e)
    {
        return Fail(2, e.what());
    }
    catch (const std::bad_alloc&)
    {
        return Fail(1, "out of memory");
    }
    catch (const std::exception& e)
    {
        return Fail(1, e.what());
    }
    catch (...)
    {
        return Fail(1, "stopped by an unknown failure");
    }
}
