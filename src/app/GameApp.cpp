/*
 * Owns the systems of a run, builds the game's scene on top of them and plays it in a window or
 * headless. The calls go in order: the constructor makes the systems, Load reads templates and
 * configuration, BuildScene opens the player's data folder and creates the scene's objects, and
 * then RunWindow or RunHeadless drives the frames. Later steps use members filled by earlier ones,
 * such as config and store. Services, the ads front and the scene are given plain pointers to
 * objects owned here, so the destructor detaches them in a set order before those objects go.
 */
#include "app/GameApp.h"

#include "app/Autopilot.h"
#include "app/HeadlessDriver.h"
#include "app/MatchStatsCollector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debugui/DebugOptionRegistry.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpTask.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataError.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsWriter.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "game/AdsSystems/AdNetworkPump.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/AnalyticsSystems/FacebookManager.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Configuration/LayersConfig.h"
#include "game/Core/ConnectionProbes.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/IScreens.h"
#include "game/Core/Meta.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/Core/MusicPlayer.h"
#include "game/Core/SoundManager.h"
#include "game/Debug/DebugOptions.h"
#include "game/Debug/DebugPanel.h"
#include "game/GameComponentTypes.h"
#include "game/GamePlay/PickUpComponentTypes.h"
#include "game/GameServices.h"
#include "game/Model/Player.h"
#include "game/UI/Ads/AdOverlay.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/Screens.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/RecordStore.h"
#include "sdk/analytics/SocialPlatform.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#ifdef SD_HAS_UIDRAW
#include "engine/uidraw/UiPainter.h"
#endif

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace App
{

namespace
{
// One headless frame, in seconds. The frame limit of a headless run is derived from it as well as
// the step handed to the scene.
constexpr float FRAME = 1.0f / 60.0f;
/// The headless window: a portrait phone in window units.
constexpr float SCREEN_WIDTH = 540.0f;
constexpr float SCREEN_HEIGHT = 960.0f;
/// Simulated seconds a headless match may take before the run gives up on it.
constexpr double MATCH_TIME_LIMIT = 600.0;
} // namespace

Engine::UrlOpenMode LinkOpenMode(const Options& options)
{
    // The options are read once, in the constructor, so changing recordLinks afterwards does not
    // reach the opener.
    const bool unattended = options.headless || options.screenshot || options.demo || options.recordLinks;
    return unattended ? Engine::UrlOpenMode::Recording : Engine::UrlOpenMode::System;
}

GameApp::GameApp(Options opts) : options(std::move(opts))
{
    // The services come first because they hold the run's random source. The optional is tested,
    // not the number, so a seed of 0 is used as given and the clock is asked only when no seed was
    // named.
    services =
        std::make_unique<Tarvik::GameServices>(options.seed ? *options.seed : Engine::Random::ClockSeed());
    input = std::make_unique<Engine::Input>();
    // The scripted input is built over the real one: touches made by the driver go in there, and
    // the game reads them as if a finger had made them.
    scripted = std::make_unique<Engine::ScriptedInput>(*input);
    display = std::make_unique<Engine::Display>();
    display->SetForTests({SCREEN_WIDTH, SCREEN_HEIGHT}, 0,
                         Engine::DisplayRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    haptics = std::make_unique<Engine::Haptics>();
    urls = std::make_unique<Engine::UrlOpener>(LinkOpenMode(options));
    // The window plays sound on the default device (silent when none opens); headless runs never touch one.
    audio = options.headless ? Engine::AudioSystem::OpenNull() : Engine::AudioSystem::Open();
    http = std::make_unique<Engine::HttpClient>(1);
    templates = std::make_unique<Engine::TemplateLibrary>();
    scene = std::make_unique<Engine::Scene>();
    // The physics scene and the HTTP pump are built on the scene, so they are made after it and
    // the destructor resets them before it.
    physics = std::make_unique<Engine::PhysicsScene>(*scene);
    httpPump = std::make_unique<Engine::HttpPump>(*scene, *http);
    // The scene gets plain pointers while ownership stays with this object, so these systems must
    // outlive the scene and its components.
    scene->SetService<Engine::Input>(input.get());
    scene->SetService<Engine::Display>(display.get());
    scene->SetService<Engine::Haptics>(haptics.get());
    scene->SetService<Engine::UrlOpener>(urls.get());
    scene->SetService<Engine::AudioSystem>(audio.get());
    StartDebugPanel();
}

void GameApp::StartDebugPanel()
{
#ifdef NDEBUG
    constexpr bool DEBUG_BUILD = false;
#else
    constexpr bool DEBUG_BUILD = true;
#endif
    debugOptions = std::make_unique<Engine::DebugOptionRegistry>();
    Tarvik::Debug::DebugOptions::OnStartup(*debugOptions);
    debugPanel = std::make_unique<Tarvik::Debug::DebugPanel>(*debugOptions);
    MakeDebugOverlay(1.0f);
    // This must follow MakeDebugOverlay, which copies the permission from the previous overlay and
    // so leaves the first one not allowed.
    debugOverlay->SetAllowed(DEBUG_BUILD || options.cheats);
}

void GameApp::MakeDebugOverlay(float pixelRatio)
{
    Engine::DebugOverlaySettings look;
    look.pixelRatio = pixelRatio;
#ifdef SD_HAS_UIDRAW
    // The interface's own face; without it the panel falls back to ImGui's built-in one.
    try
    {
        look.font = Engine::DefaultUiFonts().regular;
    }
    catch (const std::exception& e)
    {
        spdlog::warn("[Debug] the debug panel uses the built-in face: {}", e.what());
    }
#endif
    // The old overlay is asked before it is replaced, so a rebuild keeps the panel open or allowed
    // as it was. On the first call there is no old overlay and both come out false.
    const bool allowed = debugOverlay && debugOverlay->Allowed();
    const bool open = debugOverlay && debugOverlay->IsOpen();
    debugOverlay = std::make_unique<Engine::DebugOverlay>(look);
    debugOverlay->SetAllowed(allowed);
    debugOverlay->SetOpen(open);
    // Content belongs to the overlay object, so it has to be set again after a rebuild or the new
    // panel would draw nothing of the game's.
    debugOverlay->Content = [this](Engine::DebugUi& ui) { debugPanel->Draw(ui); };
}

void GameApp::SetDebugPanelDensity(float pixelRatio)
{
    // The pixel ratio is passed in when the overlay is constructed, so a new density means a new
    // overlay.
    MakeDebugOverlay(pixelRatio);
}

void GameApp::RunDebugOverlay(Engine::Vec2 windowSize, float dt)
{
    debugOverlay->Frame(*input, windowSize, dt);
}

GameApp::~GameApp()
{
    // Components go first, while the systems they talk to still exist.
    scene->DestroyAllObjects();
    // Scopes close before the objects they were opened on: probesScope refers to probes, which is
    // freed on the next line.
    screensScope.reset();
    probesScope.reset();
    probes.reset();
    // The backend holds pointers to the remote configuration service and to the scene's scheduler,
    // so it is detached before either is destroyed.
    services->RemoteConfigBackend().Attach(nullptr, nullptr);
    remoteConfig.reset();
    // The ads front also holds the scene's scheduler, so it has to let go before the scene is
    // reset further down.
    Tarvik::AdsSystems::Advertisement::Attach(nullptr, {}, nullptr);
    // The network is null when Load was never called or failed before LoadAds, and the destructor
    // must still work then.
    if (adNetwork)
    {
        adNetwork->SetConsentStore(nullptr);
    }
    adPump.reset();
    httpPump.reset();
    physics.reset();
    scene.reset();
    // The sheet was set up with the profile, the configuration and the flow, so it drops them
    // before its options leave the registry. The registry is a member and still exists here.
    services->DebugSheet().Reset();
    debugOptions->Unregister(services->DebugSheet());
    // Members are destroyed after this body ends, so the platform and the recorder are still alive
    // while the analytics service lets go of them.
    services->Analytics().SetPlatform(nullptr);
    services->Analytics().SetRecorder(nullptr);
}

Tarvik::Core::Meta* GameApp::GetMeta() const
{
    return meta.Get();
}

void GameApp::RegisterComponentTypes()
{
    Tarvik::RegisterGameComponentTypes();
}

void GameApp::Load(const std::filesystem::path& root)
{
    dataRoot = root;
    RegisterComponentTypes();
    templates->LoadFolder(root / "templates");
    templates->CheckReferences();
    // The scene starts from these; without one the first frame could not be built.
    for (const std::string name : {"Ground", "UIRoot"})
    {
        if (templates->Find(name) == nullptr)
        {
            const std::string folder = (root / "templates").string();
            throw Engine::DataError(folder, "name", "a template named '" + name + "'",
                                    folder + ": expected a template named '" + name + "', found none");
        }
    }
    config = Tarvik::Configuration::LoadGameConfig(root / "config");
    analyticsConfig = Tarvik::Configuration::LoadAnalyticsConfig(root / "config");
    networkConfig = Tarvik::Configuration::LoadNetworkConfig(root / "config");
    // Both configuration checks ask the library through this test, so the templates must be loaded
    // before any configuration is checked.
    const auto exists = [this](const std::string& name) { return templates->Find(name) != nullptr; };
    Tarvik::Configuration::CheckTemplateReferences(*config, exists);
    const auto pickUpConfigs = Tarvik::Configuration::LoadPickUpConfigs(root / "config");
    Tarvik::Configuration::CheckTemplateReferences(*pickUpConfigs, exists);
    Tarvik::GamePlay::CataloguePickUpTemplates(*templates, pickUpConfigs);
    // Cataloguing the pickups works on the library, so the scene receives its templates only after
    // that step.
    templates->Install(scene->GetTemplates());
    Tarvik::Core::SoundManager::SetSoundsFolder(root / "sounds");
    Tarvik::Core::MusicPlayer::SetMusicFolder(root / "music");
    LoadAds(root / "ads");
}

void GameApp::LoadAds(const std::filesystem::path& folder)
{
    // The network draws from a source of its own, seeded from the run's seed, so that the ads of a seeded
    // run repeat and the game's own draws do not depend on how many loads the network answered.
    constexpr std::uint64_t AD_NETWORK_STREAM = 0xad5eedULL;
    // XOR with a non-zero constant never gives back the run's seed, so the network's source does
    // not start like the game's own: seed 0, for instance, gives the constant itself.
    adNetwork = std::make_unique<Sdk::Ads::LocalAdNetwork>(
        Sdk::Ads::NetworkSettings::Load(folder / "network.json"),
        Sdk::Ads::HouseAdCatalogue::Load(folder / "house-ads.json"),
        services->Random().SeedValue() ^ AD_NETWORK_STREAM);
    adPump = std::make_unique<Tarvik::AdsSystems::AdNetworkPump>(*scene, *adNetwork);
    // From here the ads front works with the network and with the scene's scheduler for anything
    // timed; the destructor attaches null in their place.
    Tarvik::AdsSystems::Advertisement::Attach(adNetwork.get(),
                                              Tarvik::AdsSystems::AdsAccount::Load(folder / "account.json"),
                                              &scene->GetScheduler());
}

void GameApp::SeedProfileLevel()
{
    // Without --level the profile is left untouched.
    if (!options.level)
    {
        return;
    }
    // The level must be in the profile before the field is generated (trampolines depend on it).
    auto player = Tarvik::Model::Player::Load(
        config->CarsConfig(),
        [](Tarvik::Model::Player& loaded)
        {
            // This player object is separate from the one the flow loads in its first frame, so it
            // needs its own link from saving to analytics.
            loaded.Saved.Add([](const Tarvik::Model::Player& saved)
                             { Tarvik::AnalyticsSystems::Analytics::UpdateProfile(saved); });
        });
    // The level reaches the flow through the store: it is saved here and read back when the flow
    // loads the profile.
    player->CurrentLevel = *options.level;
    player->Save();
}

void GameApp::BuildScene()
{
    const auto folder = Engine::ResolveDataDirectory(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
    // The lock is taken before the store is opened, so a folder in use by another run is not read
    // or written first. It is kept as a member and so is held beyond this call.
    folderLock = Engine::DataFolderLock::Acquire(folder);
    store = Engine::SettingsStore::Open(folder / Engine::SettingsStore::DEFAULT_FILE_NAME);
    // The store must be installed before SeedProfileLevel, which loads and saves the profile.
    services->InstallStore(store.get());
    storeWriter = std::make_unique<Engine::SettingsWriter>(*store);
    storeWriterScope.emplace(*storeWriter);
    if (adNetwork)
    {
        // The network keeps the player's consent on the device, as a phone's ad SDK does.
        adNetwork->SetConsentStore(store.get());
    }
    // A developer's file in the data folder may point this machine's runs at other services.
    const auto addresses = Tarvik::Configuration::LoadServiceAddresses(folder);
    // The collector address comes from the developer's file when there is one, else from the
    // analytics configuration, else it is empty. The file's presence decides: its address replaces
    // the configured one whatever it holds.
    StartAnalytics(folder, addresses ? addresses->CollectorAddress()
                                     : (analyticsConfig ? analyticsConfig->CollectorAddress() : ""));
    if (networkConfig)
    {
        StartNetworkServices(addresses ? addresses->Applied(*networkConfig) : *networkConfig);
    }
    // Comes after the store is installed and analytics has started, because saving the level uses
    // both, and before any scene object is created.
    SeedProfileLevel();

    Engine::Scene& s = *scene;
    // The social platform hears of this start and of every return from the background.
    s.CreateObject("Social").AddComponent<Tarvik::AnalyticsSystems::FacebookManager>(*socialPlatform);
    // The surface under the field: a car whose body touches it is out.
    s.Instantiate("Ground");

    // The match camera and the garage camera share one camera object, authored as a template.
    Engine::SceneObject* cameraObject = nullptr;
    // Without a MainCamera template a bare camera with the follow component stands in. It has no
    // MoveAroundCamera, so storeCamera is null in the links below.
    if (s.GetTemplates().Has("MainCamera"))
    {
        cameraObject = &s.Instantiate("MainCamera");
    }
    else
    {
        cameraObject = &s.CreateObject("Main Camera");
        cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Tarvik::Core::FollowCamera>();
    }

    Engine::SceneObject* soundObject = nullptr;
    if (s.GetTemplates().Has("SoundManager"))
    {
        soundObject = &s.Instantiate("SoundManager");
    }
    else
    {
        soundObject = &s.CreateObject("SoundManager");
        soundObject->AddComponent<Tarvik::Core::SoundManager>(Tarvik::Core::SoundManagerFields{});
    }

    Engine::SceneObject& ui = s.Instantiate("UIRoot");
    if (auto* canvas = ui.GetComponentInChildren<Engine::UI::Canvas>(true))
    {
        canvas->SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    }

    // The links are filled in completely before the flow is created, because they are passed to
    // its constructor.
    Tarvik::Core::MetaLinks links;
    links.config = config;
    links.followCamera = cameraObject->GetComponent<Tarvik::Core::FollowCamera>();
    links.storeCamera = cameraObject->GetComponent<Tarvik::Core::MoveAroundCamera>();
    links.screens = std::make_shared<Tarvik::UI::Screens>();
    // The connection gate shows its popup through the same screens.
    screensScope.emplace(*links.screens);
    // The flow is held through a handle that is asked with Get at each use, so later code can test
    // whether it is still there.
    meta = &s.CreateObject("Meta").AddComponent<Tarvik::Core::Meta>(links);
    // The music follows the flow from screen to screen.
    if (auto* music = soundObject->GetComponent<Tarvik::Core::MusicPlayer>())
    {
        music->Follow(*meta.Get());
    }
    if (adNetwork)
    {
        adOverlay = &s.CreateObject("AdOverlay").AddComponent<Tarvik::UI::AdOverlay>(*adNetwork);
    }
    // The flow must exist to be subscribed to, and the subscription must be made before the first
    // frame, in which the profile is loaded.
    ConnectDebugSheet();
}

void GameApp::StartNetworkServices(const Tarvik::Configuration::NetworkConfig& network)
{
    // The probe loop runs from start-up for the whole run. The shipped desktop data lists no probe
    // address, so the game counts as connected and plays offline.
    probes = std::make_unique<Tarvik::Core::ConnectionProbes>(scene->GetScheduler(), *http,
                                                              services->Connection(), network.EchoServers());
    // The scope is opened before the probes start, so the loop's first step already runs with it
    // in place.
    probesScope.emplace(*probes);
    probes->Start();

    Sdk::RemoteConfig::RemoteConfigSettings settings;
    settings.Address = network.RemoteConfigAddress();
    settings.TimeLimit = network.RemoteConfigTimeLimit();
    settings.MaxDocumentBytes = static_cast<std::size_t>(network.RemoteConfigMaxBytes());
    remoteConfig = std::make_unique<Sdk::RemoteConfig::RemoteConfigService>(*http, store.get(), settings);
    // The service is attached once it is fully built; the destructor detaches it before freeing
    // it.
    services->RemoteConfigBackend().Attach(remoteConfig.get(), &scene->GetScheduler());
}

void GameApp::StartAnalytics(const std::filesystem::path& dataFolder, const std::string& collectorAddress)
{
    using Params = Tarvik::AnalyticsSystems::Analytics::Params;
    Sdk::Analytics::RecorderSettings settings;
    settings.File = dataFolder / Sdk::Analytics::RecordStore::DEFAULT_FILE_NAME;
    // The summary's level funnel counts these apart.
    settings.Facets = {Params::Level, Params::LevelFinishStep};
    // Without an analytics configuration the recorder keeps the defaults of its settings, and the
    // given collector address is not used. Events still go to the file in the data folder.
    if (analyticsConfig)
    {
        settings.MaxStoredRecords = static_cast<std::size_t>(analyticsConfig->MaxStoredRecords());
        settings.Upload.CollectorUrl = collectorAddress;
        settings.Upload.BatchSize = static_cast<std::size_t>(analyticsConfig->BatchSize());
        settings.Upload.TimeLimit = analyticsConfig->SendTimeLimit();
        settings.Upload.RetryBase = analyticsConfig->RetryDelay();
        settings.Upload.RetryCap = analyticsConfig->MaxRetryDelay();
    }
    // The recorder is made before the two platforms because both are given its pointer. The
    // settings are moved into it and must not be read afterwards.
    analyticsRecorder = std::make_unique<Sdk::Analytics::EventRecorder>(std::move(settings));
    services->Analytics().SetRecorder(analyticsRecorder.get());
    appPlatform = std::make_unique<Sdk::Analytics::AppPlatform>(analyticsRecorder.get());
    services->Analytics().SetPlatform(appPlatform.get());
    socialPlatform = std::make_unique<Sdk::Analytics::SocialPlatform>(analyticsRecorder.get());
}

void GameApp::ConnectDebugSheet()
{
    // The flow loads the profile in its first frame; the sheet gets it from there.
    meta->ProfileLoaded.Add(
        [this]
        {
            // The handler captures this object and asks the handle when the event fires, instead
            // of keeping a pointer to the flow from the time of subscription.
            if (Tarvik::Core::Meta* flow = meta.Get())
            {
                services->DebugSheet().Setup(flow->Player(), *config, *flow);
            }
        });
    // The match is built after the profile is loaded, so it is handed over on its own event.
    meta->GameCreated.Add(
        [this]
        {
            if (Tarvik::Core::Meta* flow = meta.Get())
            {
                services->DebugSheet().SetupGame(flow->Game());
            }
        });
}

std::unique_ptr<MatchStatsCollector> GameApp::MakeCollector()
{
    return std::make_unique<MatchStatsCollector>(*scene, *meta, services->Random().SeedValue());
}

std::unique_ptr<HeadlessDriver> GameApp::MakeDriver(const MatchStatsCollector& reports)
{
    // The skill sets the judgement; the layer, height and radius that follow depend on the loaded
    // configuration, so Load must have run before.
    AutopilotSettings pilot = AutopilotSettings::For(options.autopilot);
    pilot.tileLayerMask = Engine::LayerMask(config->LayersConfig().HexagonLayer());
    pilot.fieldHeight = config->GameFieldConfig().FieldHeight();
    // The pilot turns home beyond three quarters of the field's half-width. With 20 tiles across,
    // each 2 m wide, the half-width is 20 m and the radius 15 m.
    pilot.fieldRadius = 0.75f * 0.5f * static_cast<float>(config->GameFieldConfig().FieldSize()) *
                        config->GameFieldConfig().HexagonWidth();
    // Nobody at the wheel: the driver only presses the screens' buttons.
    std::unique_ptr<Autopilot> autopilot =
        options.autopilot == AutopilotSkill::None
            ? nullptr
            : std::make_unique<Autopilot>(pilot, *physics, services->Random());
    auto driver =
        std::make_unique<HeadlessDriver>(*scripted, *meta, std::move(autopilot), reports, options.tour);
    driver->WatchAds(adOverlay.Get(), services->Random().SeedValue());
    return driver;
}

void GameApp::SaveProfile()
{
    // Before the flow has started there is no loaded profile to save, so closing early skips this
    // part and still flushes the store.
    if (meta && meta->IsStarted())
    {
        meta->Player().Save();
    }
    if (storeWriter)
    {
        // Flushing comes after the profile's save, so that the values just put into the store are
        // written too.
        storeWriter->Flush();
    }
}

std::optional<std::string> GameApp::StorageFailure() const
{
    // Before BuildScene there is no store, which is reported as no failure.
    return store ? store->WriteFailure() : std::nullopt;
}

int GameApp::RunWindow(const FrameHook& frameDrawn)
{
    WindowLoop loop(*this);
    return loop.Run(frameDrawn);
}

int GameApp::RunHeadless(const std::function<void(const MatchStats&)>& onMatch,
                         const std::function<void(const MatchStatsCollector&)>& afterFrame)
{
    Engine::Scene& s = *scene;
    // Nobody sees a headless run: the view work is skipped (the match itself is the same).
    s.SetViewed(false);
    const std::uint64_t seed = services->Random().SeedValue();
    // The collector is declared before the driver, which is given a reference to it. Locals are
    // destroyed in reverse order, so the driver goes first.
    std::unique_ptr<MatchStatsCollector> collectorOwner = MakeCollector();
    MatchStatsCollector& collector = *collectorOwner;
    std::unique_ptr<HeadlessDriver> driverOwner = MakeDriver(collector);
    HeadlessDriver& driver = *driverOwner;
    std::unique_ptr<std::ofstream> report;
    if (options.report)
    {
        // Append mode keeps the lines of earlier runs. The file is opened before the first frame,
        // so a bad path ends the run at once and not after the matches have been played.
        report = std::make_unique<std::ofstream>(*options.report, std::ios::app);
        if (!*report)
        {
            std::fprintf(stderr, "sinkhole-derby: cannot write the report file %s\n",
                         options.report->c_str());
            return 1;
        }
    }
    // The callback captures locals by reference, which holds because the collector that stores it
    // lives and dies in this same function.
    collector.MatchFinished = [&](const MatchStats& matchStats)
    {
        // The statistics arrive const, so a copy is made to add the last store visit of a tour
        // before the table, the report and the caller receive them.
        MatchStats stats = matchStats;
        if (options.tour)
        {
            stats.store = driver.LastStoreVisit();
        }
        std::printf("%s", ResultsTable(stats).c_str());
        if (report)
        {
            *report << ToJsonLine(stats) << "\n";
            // Flushing after each line keeps the finished matches on record if the run ends early.
            report->flush();
        }
        if (onMatch)
        {
            onMatch(stats);
        }
    };

    // With --frames alone the goal is 0, which means no match goal: the run goes on until its
    // frames are used up. With neither option it plays one match.
    const int matches = options.matches.value_or(options.frames ? 0 : 1);
    // An explicit --frames wins. Otherwise the time allowance is pooled over all matches: three
    // matches get 1800 s, about 108,000 frames, and a quick match leaves more for a slow one. The
    // product is computed in double, so a million matches does not overflow an int.
    const long long frameLimit =
        options.frames ? *options.frames : static_cast<long long>(matches * MATCH_TIME_LIMIT / FRAME);
    long long frame = 0;
    for (; frame < frameLimit; ++frame)
    {
        if (matches > 0 && collector.FinishedMatches() >= matches)
        {
            break;
        }
        // The order within a frame matters: the input starts afresh, the driver adds its touches,
        // the overlay sees the input, and then the scene plays the frame with it. A driver called
        // after the scene would act one frame late.
        input->BeginFrame();
        driver.BeforeFrame();
        RunDebugOverlay({SCREEN_WIDTH, SCREEN_HEIGHT}, FRAME);
        s.Frame(FRAME);
        // As the window loop does: the null backend ends each sound after its length only here.
        audio->Update(s.GetTime().UnscaledDeltaTime());
        // Runs after the scene's frame, so a match that ended in it is counted before the loop's
        // next test.
        collector.AfterFrame();
        if (afterFrame)
        {
            afterFrame(collector);
        }
        // Checked after each frame, so a run whose saves fail stops soon with status 1 instead of
        // playing on.
        if (const auto failure = StorageFailure())
        {
            std::fprintf(stderr, "sinkhole-derby: %s\n", failure->c_str());
            return 1;
        }
    }
    // The run's last saves land before its results are printed (and before a caller reads the store).
    storeWriter->Flush();
    // The flush above may be the write that fails, so the loop's check is repeated once more.
    if (const auto failure = StorageFailure())
    {
        std::fprintf(stderr, "sinkhole-derby: %s\n", failure->c_str());
        return 1;
    }
    const Engine::Time& time = s.GetTime();
    std::printf("headless: %lld frames, %.2f s of game time, %lld physics steps, %d matches, seed %llu\n",
                static_cast<long long>(time.FrameCount()), time.TimeSinceStart(),
                static_cast<long long>(time.PhysicsStepCount()), collector.FinishedMatches(),
                static_cast<unsigned long long>(seed));
    // The tour's counts are copied into a member because the driver is destroyed when this
    // function returns.
    lastTour = driver.Tour();
    if (options.tour)
    {
        std::printf("tour: settings opened %d times, sound switched %d times, store opened %d times, %d "
                    "pages turned, %d purchases, %d equips\n",
                    driver.Tour().settingsOpened, driver.Tour().soundToggles, driver.Tour().storeOpens,
                    driver.Tour().pagesTurned, driver.Tour().purchases, driver.Tour().equips);
    }
    // A missed match goal is a failure even though results were printed. With both --frames and
    // --matches given, running out of frames also ends here.
    if (matches > 0 && collector.FinishedMatches() < matches)
    {
        std::fprintf(stderr, "sinkhole-derby: %d of %d matches finished within the time limit\n",
                     collector.FinishedMatches(), matches);
        return 1;
    }
    return 0;
}

} // namespace App
