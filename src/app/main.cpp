// Sinkhole Derby: entry point. Parses the command line, loads the data and runs the game.

#include "app/CommandLine.h"
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/storage/DataError.h"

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
