// Sinkhole Derby: entry point. Parses the command line, loads the data and runs the game.

#include "app/CommandLine.h"
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/DataError.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.options)
    {
        return parsed.exitCode;
    }
    App::Options options = *parsed.options;
    Engine::InitLog(options.verbose);
    Engine::Random::Shared().Seed(options.seed ? *options.seed : Engine::Random::ClockSeed());
    if (!options.headless)
    {
        // The window comes with the renderer; until then every run is headless.
        std::fprintf(stderr,
                     "sinkhole-derby: no window yet, playing headless (use --headless to silence this)\n");
        options.headless = true;
    }
    try
    {
        App::GameApp app(options);
        app.Load(App::DataRoot());
        app.BuildScene();
        return app.RunHeadless();
    }
    catch (const Engine::DataError& e)
    {
        std::fprintf(stderr, "sinkhole-derby: %s\n", e.what());
        return 2;
    }
}
