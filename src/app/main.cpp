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

int main(int argc, char** argv)
{
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.options)
    {
        return parsed.exitCode;
    }
    const App::Options& options = *parsed.options;
    Engine::InitLog(options.verbose);
    if (options.analyticsSummary)
    {
        try
        {
            const auto folder = Engine::ResolveDataDirectory(
                options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
            std::fputs(App::AnalyticsSummary(folder / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME).c_str(),
                       stdout);
            return 0;
        }
        catch (const std::runtime_error& e)
        {
            std::fprintf(stderr, "sinkhole-derby: %s\n", e.what());
            return 1;
        }
    }
    try
    {
        const auto dataRoot = App::DataRoot();
        spdlog::debug("[App] data from {}", dataRoot.string());
        App::GameApp app(options);
        app.Load(dataRoot);
        app.BuildScene();
        return options.headless ? app.RunHeadless() : app.RunWindow();
    }
    catch (const Engine::DataError& e)
    {
        std::fprintf(stderr, "sinkhole-derby: %s\n", e.what());
        return 2;
    }
}
