#pragma once
// The program's scene wiring: the engine services, the data (templates and configuration), the scene
// objects the game starts from (entry object, cameras, sound, interface), and the headless loop.

#include "app/CommandLine.h"
#include "app/DataRoot.h"
#include "app/FrameTimes.h"
#include "app/HeadlessDriver.h"
#include "app/MatchStats.h"
#include "app/WindowLoop.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/UrlOpener.h"
#include "game/Core/ConnectionProbes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Scene;
class PhysicsScene;
class Input;
class ScriptedInput;
class Display;
class Haptics;
class AudioSystem;
class SettingsStore;
class DataFolderLock;
class SettingsWriter;
class HttpClient;
class HttpPump;
class TemplateLibrary;
class DebugOverlay;
class DebugOptionRegistry;
} // namespace Engine
namespace Tarvik::Configuration
{
class GameConfig;
class AnalyticsConfig;
class NetworkConfig;
} // namespace Tarvik::Configuration
namespace Sdk::RemoteConfig
{
class RemoteConfigService;
}
namespace Sdk::Analytics
{
class EventRecorder;
class AppPlatform;
class SocialPlatform;
} // namespace Sdk::Analytics
namespace Tarvik::Core
{
class Meta;
class IScreens;
} // namespace Tarvik::Core
namespace Tarvik
{
class GameServices;
}
namespace Tarvik::Debug
{
class DebugPanel;
}
namespace Tarvik::AdsSystems
{
class AdNetworkPump;
}
namespace Tarvik::UI
{
class AdOverlay;
}
namespace Sdk::Ads
{
class LocalAdNetwork;
}

namespace App
{

class HeadlessDriver;
class MatchStatsCollector;

/// How the game's links open: in the system's browser only for a player at the window; headless,
/// screenshot and demo runs (and tests that ask for it) only record them.
Engine::UrlOpenMode LinkOpenMode(const Options& options);

class GameApp
{
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Reads the templates and the configuration and checks every template name they use;
    /// Engine::DataError names the file and the field of the first problem.
    void Load(const std::filesystem::path& dataRoot);
    /// Takes the data folder (Engine::FolderInUse when another running game holds it), opens the profile
    /// store and builds the scene objects the game starts from.
    void BuildScene();
    /// Plays the headless game until the requested matches (or frames) are done; returns the exit status.
    /// afterFrame runs after every frame with the collector of the match reports (benchmarks read it).
    int RunHeadless(const std::function<void(const MatchStats&)>& onMatch = nullptr,
                    const std::function<void(const MatchStatsCollector&)>& afterFrame = nullptr);
    /// Opens the window and plays until it is closed (or --frames are done, or the screenshot is
    /// written); frameDrawn runs once each frame is drawn, before it is shown. Returns the exit status:
    /// 0, or 1 when the window cannot open or the screenshot cannot be written.
    int RunWindow(const FrameHook& frameDrawn = nullptr);

    /// The services of this run (installed while the app lives).
    Tarvik::GameServices& GetServices() { return *services; }

    /// The collector of each match's report (call its AfterFrame after every frame).
    std::unique_ptr<MatchStatsCollector> MakeCollector();
    /// A driver that presses the screens' buttons and steers through the joystick with the autopilot;
    /// it leaves each final screen once reports has reported its match.
    std::unique_ptr<HeadlessDriver> MakeDriver(const MatchStatsCollector& reports);
    /// Stores the player's profile now (nothing before the flow has started).
    void SaveProfile();
    /// The first failed write of the settings store, when the machine refused one (the loops end the run
    /// with status 1 and this line); nothing while every write landed.
    std::optional<std::string> StorageFailure() const;

    const Options& GetOptions() const { return options; }
    /// The data folder given to Load.
    const std::filesystem::path& GetDataRoot() const { return dataRoot; }
    const Tarvik::Configuration::GameConfig& GetConfig() const { return *config; }
    Engine::Scene& GetScene() { return *scene; }
    Engine::PhysicsScene& GetPhysics() { return *physics; }
    Engine::Input& GetInput() { return *input; }
    Engine::Display& GetDisplay() { return *display; }
    Engine::AudioSystem& GetAudio() { return *audio; }
    Tarvik::Core::Meta* GetMeta() const;
    /// What the driver's tour did in the last RunHeadless (all zero without --tour).
    const TourLog& LastTour() const { return lastTour; }
    /// The event analytics SDK of this run (after BuildScene).
    Sdk::Analytics::EventRecorder& GetAnalyticsRecorder() { return *analyticsRecorder; }
    /// The testers' debug panel over the game: F1 or three fingers open it in debug builds and with
    /// --cheats.
    Engine::DebugOverlay& GetDebugOverlay() { return *debugOverlay; }
    /// The real lengths of the window's frames while a match is played.
    FrameTimes& GetMatchFrameTimes() { return matchFrameTimes; }
    /// What the debug panel shows (its content inside the overlay).
    Tarvik::Debug::DebugPanel& GetDebugPanel() { return *debugPanel; }
    /// The debug panel's frame over a window of windowSize (window units); runs after the frame's input
    /// events and before the scene's frame, so the panel takes its input first.
    void RunDebugOverlay(Engine::Vec2 windowSize, float dt);
    /// Bakes the debug panel's text for this many drawable pixels per window unit (call before the
    /// window's first frame; the panel keeps whether it is allowed and open).
    void SetDebugPanelDensity(float pixelRatio);

private:
    void RegisterComponentTypes();
    void SeedProfileLevel();
    void ConnectDebugSheet();
    void StartDebugPanel();
    void MakeDebugOverlay(float pixelRatio);
    /// Builds the local ad network from the data's ads folder and attaches it to the advertising service.
    void LoadAds(const std::filesystem::path& folder);
    /// Opens the data folder's analytics store and starts recording into it.
    void StartAnalytics(const std::filesystem::path& dataFolder, const std::string& collectorAddress);
    /// Starts the connection probes and attaches the remote-configuration service, on the network record
    /// (with the data folder's service addresses in place of its own when that file is there).
    void StartNetworkServices(const Tarvik::Configuration::NetworkConfig& network);

    Options options;
    TourLog lastTour;
    std::filesystem::path dataRoot;
    std::unique_ptr<Engine::Input> input;
    std::unique_ptr<Engine::ScriptedInput> scripted;
    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::Haptics> haptics;
    std::unique_ptr<Engine::UrlOpener> urls;
    std::unique_ptr<Engine::AudioSystem> audio;
    // Held while the run uses the data folder: let go after the store and the analytics recorder.
    std::unique_ptr<Engine::DataFolderLock> folderLock;
    std::unique_ptr<Engine::SettingsStore> store;
    // The profile's saves, committed off the frame; let go before the store, committing what waits.
    std::unique_ptr<Engine::SettingsWriter> storeWriter;
    std::optional<Engine::Installed<Engine::SettingsWriter>::Scope> storeWriterScope;
    FrameTimes matchFrameTimes;
    std::unique_ptr<Engine::HttpClient> http;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    std::shared_ptr<const Tarvik::Configuration::GameConfig> config;
    std::shared_ptr<const Tarvik::Configuration::AnalyticsConfig> analyticsConfig;
    std::shared_ptr<const Tarvik::Configuration::NetworkConfig> networkConfig;
    // Let go after the services, which hand it the reports, and after the scene, which raises them.
    std::unique_ptr<Sdk::Analytics::EventRecorder> analyticsRecorder;
    std::unique_ptr<Sdk::Analytics::AppPlatform> appPlatform;
    std::unique_ptr<Sdk::Analytics::SocialPlatform> socialPlatform;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::PhysicsScene> physics;
    std::unique_ptr<Engine::HttpPump> httpPump;
    std::unique_ptr<Tarvik::Core::ConnectionProbes> probes;
    std::optional<Engine::Installed<Tarvik::Core::ConnectionProbes>::Scope> probesScope;
    std::unique_ptr<Sdk::RemoteConfig::RemoteConfigService> remoteConfig;
    std::optional<Engine::Installed<Tarvik::Core::IScreens>::Scope> screensScope;
    std::unique_ptr<Sdk::Ads::LocalAdNetwork> adNetwork;
    std::unique_ptr<Tarvik::AdsSystems::AdNetworkPump> adPump;
    Engine::Ref<Tarvik::Core::Meta> meta;
    Engine::Ref<Tarvik::UI::AdOverlay> adOverlay;
    std::unique_ptr<Engine::DebugOptionRegistry> debugOptions;
    std::unique_ptr<Tarvik::Debug::DebugPanel> debugPanel;
    std::unique_ptr<Engine::DebugOverlay> debugOverlay;
    // Made first in the constructor, as loading the data already registers pickups; let go first, after
    // the destructor has taken the scene down, so that the settings store it installed is still there.
    std::unique_ptr<Tarvik::GameServices> services;
};

} // namespace App
