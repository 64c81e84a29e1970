// Sinkhole Derby: entry point. Parses the command line and runs the game loop.

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

int main(int argc, char** argv)
{
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.options)
    {
        return parsed.exitCode;
    }
    const App::Options& options = *parsed.options;
    Engine::InitLog(options.verbose);
    Engine::Random::Shared().Seed(options.seed ? *options.seed : Engine::Random::ClockSeed());
    return App::RunHeadless(options);
}
