// From start to the menu: the game started in a window (offscreen where there is no display) on the real
// clock, from a fresh profile, with the local ad network. Each run is a child process of its own, timed
// from just before it was forked; it prints when the data was loaded, when the first frame was shown and
// when the first frame of the menu was shown. The loading screen ends as soon as the first ad has loaded,
// so the runs alternate between the shipped data (the network answers after its simulated latency) and a
// copy whose network answers at once, which shows what the game itself costs. The last line holds the
// medians.
//   bench_startup [RUNS]   (default 5 of each)

#include "app/DataRoot.h"
#include "app/GameApp.h"
#include "common/ChildRun.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/MenuScreen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace
{
struct StartupFigures
{
    int status = 1;
    double loadedMs = 0;     ///< data read and the scene built
    double firstFrameMs = 0; ///< the first frame shown, whatever its screen
    double menuMs = 0;       ///< the first frame shown with the menu in front
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool MenuInFront()
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    return controller && dynamic_cast<Tarvik::UI::MenuScreen*>(controller->CurrentScreen()) != nullptr;
}

// A copy of the shipped data whose ad network initialises and loads at once.
fs::path InstantAdsData()
{
    const fs::path root = fs::temp_directory_path() / "sinkhole-derby-bench-startup-data";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(App::DataRoot(), root, fs::copy_options::recursive);
    const fs::path network = root / "ads/network.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(network));
    json["loadLatency"] = 0.0;
    json["initializationDelay"] = 0.0;
    std::ofstream(network) << json.dump(2);
    return root;
}

StartupFigures StartOnce(Clock::time_point start, const fs::path& data, const fs::path& profile)
{
    StartupFigures figures;
    App::Options options;
    options.dataDir = profile.string();
    options.recordLinks = true;
    App::GameApp app(options);
    app.Load(data);
    app.BuildScene();
    figures.loadedMs = MsSince(start);
    // The window stays open a few seconds at most if the menu never comes.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    const int status = app.RunWindow(
        [&](const App::DrawnFrame&)
        {
            if (figures.firstFrameMs == 0)
            {
                figures.firstFrameMs = MsSince(start);
            }
            const bool menu = MenuInFront();
            if (menu && figures.menuMs == 0)
            {
                figures.menuMs = MsSince(start);
            }
            if (menu || Clock::now() > giveUp)
            {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    figures.status = figures.menuMs > 0 ? status : 1;
    return figures;
}

// One start in a child process of its own, timed from just before it was forked.
StartupFigures StartInChild(int run, const fs::path& data)
{
    const fs::path profile =
        fs::temp_directory_path() / ("sinkhole-derby-bench-startup-" + std::to_string(run));
    fs::remove_all(profile);
    fs::create_directories(profile);
    const Clock::time_point start = Clock::now();
    const StartupFigures figures =
        Bench::RunInChild<StartupFigures>([&] { return StartOnce(start, data, profile); });
    fs::remove_all(profile);
    return figures;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    const fs::path shipped = App::DataRoot();
    const fs::path instant = InstantAdsData();
    std::vector<double> firstFrame;
    std::vector<double> menuShipped;
    std::vector<double> menuInstant;
    int status = 0;
    for (int run = 0; run < 2 * runs; ++run)
    {
        const bool instantAds = run % 2 == 1;
        const StartupFigures figures = StartInChild(run, instantAds ? instant : shipped);
        status = std::max(status, figures.status);
        std::printf("run %d (%s ads): loaded %.0f ms, first frame %.0f ms, menu %.0f ms%s\n", run / 2 + 1,
                    instantAds ? "instant" : "shipped", figures.loadedMs, figures.firstFrameMs,
                    figures.menuMs, figures.status == 0 ? "" : " (failed)");
        firstFrame.push_back(figures.firstFrameMs);
        (instantAds ? menuInstant : menuShipped).push_back(figures.menuMs);
    }
    fs::remove_all(instant);
    std::printf("startup: menu after %.0f ms (%.0f ms with the shipped ad latency), first frame %.0f ms, "
                "median of %d runs\n",
                Median(menuInstant), Median(menuShipped), Median(firstFrame), runs);
    return status;
}
