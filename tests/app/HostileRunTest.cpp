// The program run as a hostile player or a broken machine would run it: every bad input and every fault
// ends in exit status 2 (bad data or command line) or 1 (a fault of the machine) with one clear line, or in
// a working game that says what it put aside. Never in an abort.

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/TempFolder.h"
#include "game/Configuration/BonusesConfig.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace App::Testing
{
namespace
{

namespace fs = std::filesystem;

/// The unprivileged user and group (nobody, nogroup).
constexpr uid_t NOBODY = 65534;

/// Where one run plays: its own data folder, maybe its own copy of the game's data, its environment.
struct Sandbox
{
    Engine::Testing::TempFolder temp;
    fs::path profileFolder = temp / "profile";
    std::optional<fs::path> gameData;             ///< set by CopyGameData: the run reads this data
    std::vector<std::string> environment;         ///< NAME=value entries replacing the inherited ones
    std::vector<std::string> removedEnvironment;  ///< names left out of the environment
    std::vector<std::string> wrapper;             ///< a command the game runs under (setpriv ...)
    std::optional<rlim_t> fileSizeLimit;          ///< bytes any file of the run may grow to
    std::unique_ptr<Engine::DataFolderLock> held; ///< a lock this test process holds meanwhile
    std::unique_ptr<Engine::SqliteConnection> holder;

    /// A copy of the shipped data the case may break; the run is pointed at it.
    fs::path CopyGameData()
    {
        gameData = temp / "data";
        fs::copy(SD_TEST_DATA_DIR, *gameData, fs::copy_options::recursive);
        return *gameData;
    }
    /// Stores text under key in the profile folder's settings, as an earlier run would have.
    void Store(const std::string& key, const std::string& text)
    {
        fs::create_directories(profileFolder);
        Engine::SettingsStore::Open(profileFolder / Engine::SettingsStore::DEFAULT_FILE_NAME)
            ->SetString(key, text);
    }
    /// Runs SQL on a fresh settings file of the profile folder.
    void SettingsSql(const std::string& sql)
    {
        fs::create_directories(profileFolder);
        Engine::SqliteConnection(profileFolder / Engine::SettingsStore::DEFAULT_FILE_NAME).Query(sql);
    }
    /// Runs the game as the unprivileged user, for whom permissions count (they do not for root): the
    /// temp folder opens to it for reading and the profile folder is its own.
    void RunAsNobody()
    {
        fs::create_directories(profileFolder);
        fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(chown(profileFolder.c_str(), NOBODY, NOBODY), 0) << profileFolder;
        wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    /// The settings the run left behind.
    std::string Stored(const std::string& key) const
    {
        return Engine::SettingsStore::Open(profileFolder / Engine::SettingsStore::DEFAULT_FILE_NAME)
            ->GetString(key);
    }
};

struct RunEnd
{
    int exitCode = -1; ///< -signal when it ended by a signal
    std::string output;
};

RunEnd RunIn(Sandbox& box, const std::vector<std::string>& gameArgs)
{
    std::vector<std::string> args = box.wrapper;
    args.push_back(SD_GAME_EXE);
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    std::vector<std::string> env;
    const auto replaced = [&box](const std::string& entry)
    {
        const std::string name = entry.substr(0, entry.find('='));
        for (const std::string& gone : box.removedEnvironment)
        {
            if (gone == name)
            {
                return true;
            }
        }
        for (const std::string& mine : box.environment)
        {
            if (mine.substr(0, mine.find('=')) == name)
            {
                return true;
            }
        }
        return name == "SINKHOLE_DERBY_DATA" || name == "ASAN_OPTIONS";
    };
    for (char** e = environ; *e != nullptr; ++e)
    {
        if (!replaced(*e))
        {
            env.emplace_back(*e);
        }
    }
    env.insert(env.end(), box.environment.begin(), box.environment.end());
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    if (box.gameData)
    {
        env.push_back("SINKHOLE_DERBY_DATA=" + box.gameData->string());
    }
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
    {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    // The output goes through a pipe, so that a limit on file sizes touches only the game's own files.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return {};
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    struct rlimit previous
    {
    };
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
    if (box.fileSizeLimit)
    {
        struct rlimit limit = previous;
        limit.rlim_cur = *box.fileSizeLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldSignal);
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    RunEnd run;
    char buffer[4096];
    for (ssize_t n = 0; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
    {
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    if (spawned == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return run;
}

/// Whether a program of this name is in a folder of PATH.
bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();)
    {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start && access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

/// The line of output that holds piece, or the last line when none does.
std::string LineHolding(const std::string& output, const std::string& piece)
{
    std::size_t at = output.find(piece);
    if (at == std::string::npos)
    {
        at = output.empty() ? 0 : output.find_last_not_of('\n');
    }
    const std::size_t start = at == 0 ? 0 : output.rfind('\n', at - 1) + 1;
    const std::size_t end = output.find('\n', at);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// A text nested depth levels deep: [[[...]]].
std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

/// A template file of the shipped data, with text in place of its content.
void Replace(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = Engine::Testing::ReadBytes(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    Engine::Testing::WriteBytes(file, text);
}

/// Sets fields of a configuration file, keeping the others.
void SetFields(const fs::path& file, const nlohmann::ordered_json& fields)
{
    auto json = nlohmann::ordered_json::parse(Engine::Testing::ReadBytes(file));
    json.update(fields);
    Engine::Testing::WriteBytes(file, json.dump(2));
}

/// Every push, speed and booster value at the upper end of its range, on a copy of the shipped data.
void EverythingAtItsUpperEnd(Sandbox& b)
{
    namespace C = Tarvik::Configuration;
    const float push = C::IMPULSE.max;
    const float rise = C::RISE.max;
    const fs::path config = b.CopyGameData() / "config";
    SetFields(config / "CarsConfig.json", {{"force", C::CarsConfig::MAX_FORCE},
                                           {"maxVelocity", C::CarsConfig::MAX_VELOCITY},
                                           {"jumpForce", push},
                                           {"collisionForce", push}});
    SetFields(config / "TrampolinesConfig.json", {{"shockWaveHitPower", push},
                                                  {"bumpForce", push},
                                                  {"accelerationForce", push},
                                                  {"reboundForce", push},
                                                  {"reboundJumpHeight", rise}});
    SetFields(
        config / "GlovesConfig.json",
        {{"glovesCount", C::GlovesConfig::MAX_GLOVES}, {"forwardPunchForce", push}, {"upPunchForce", rise}});
    SetFields(config / "RocketLauncherConfig.json",
              {{"forcePushRocketHit", push},
               {"heightJumpRocketHit", push},
               {"rocketShotTimeout", C::RocketLauncherConfig::ROCKET_PAUSE.min},
               {"rocketReloadTime", C::RocketLauncherConfig::ROCKET_PAUSE.min},
               {"rocketSpeed", C::RocketLauncherConfig::MAX_ROCKET_SPEED},
               {"rocketDestructionTime", C::RocketLauncherConfig::MAX_ROCKET_LIFETIME}});
    SetFields(config / "BonusesConfig.json", {{"gameFieldSubdivision", C::BonusesConfig::MAX_SUBDIVISION}});
}

struct HostileCase
{
    std::string name;
    std::function<void(Sandbox&)> prepare;
    std::vector<std::string> args; ///< after the headless options and the data folder
    int exitCode;
    std::string message; ///< a piece of the output
    std::function<void(const Sandbox&)> check = nullptr;
};

const std::vector<std::string> ONE_FRAME{"--frames", "30"};
const std::vector<std::string> ONE_MATCH{"--matches", "1", "--seed", "7"};

const HostileCase CASES[] = {
    // Bad values stored by an earlier run or by hand: kept aside, and the game starts.
    {"profile number beyond a double", [](Sandbox& b) { b.Store("PlayerData", R"({"softMoney":1e400})"); },
     ONE_FRAME, 0, "kept under \"PlayerData.corrupt\"",
     [](const Sandbox& b) { EXPECT_EQ(b.Stored("PlayerData.corrupt"), R"({"softMoney":1e400})"); }},
    {"remote configuration number beyond a double",
     [](Sandbox& b) { b.Store("RemoteConfig", R"({"GroupName":-1e999})"); }, ONE_FRAME, 0,
     "kept under \"RemoteConfig.corrupt\""},
    {"profile nested ninety thousand deep",
     [](Sandbox& b) { b.Store("PlayerData", R"({"Nick":)" + Nested(90000) + "}"); }, ONE_FRAME, 0,
     "nested deeper than 128 levels"},
    {"empty profile", [](Sandbox& b) { b.Store("PlayerData", ""); }, ONE_FRAME, 0,
     "The stored \"PlayerData\" is empty", [](const Sandbox& b) { EXPECT_NE(b.Stored("PlayerData"), ""); }},
    {"null profile", [](Sandbox& b) { b.Store("PlayerData", "null"); }, ONE_FRAME, 0,
     "kept under \"PlayerData.corrupt\"",
     [](const Sandbox& b) { EXPECT_EQ(b.Stored("PlayerData.corrupt"), "null"); }},
    {"negative coins and level are clamped",
     [](Sandbox& b) { b.Store("PlayerData", R"({"softMoney":-5,"CurrentLevel":-3})"); }, ONE_MATCH, 0,
     "The stored \"softMoney\" is -5, expected a whole number from 0 to 2147483647; it is read as 0.",
     [](const Sandbox& b)
     {
         const auto stored = Engine::ParseJsonText(b.Stored("PlayerData"), "stored");
         EXPECT_GE(stored["softMoney"], 0) << "the prize of the match is added to 0 coins";
         EXPECT_EQ(stored["CurrentLevel"], 2) << "the match was played at level 1";
     }},
    {"full counters saturate after a match",
     [](Sandbox& b)
     {
         b.Store("PlayerData",
                 R"({"softMoney":2147483647,"MatchesCount":2147483647,"WinCount":2147483647,)"
                 R"("LooseCount":2147483647,"SecondsInGame":2147483647,"CurrentLevel":999999})");
     },
     ONE_MATCH, 0, "1 matches",
     [](const Sandbox& b)
     {
         const auto stored = Engine::ParseJsonText(b.Stored("PlayerData"), "stored");
         EXPECT_EQ(stored["softMoney"], 2147483647);
         EXPECT_EQ(stored["MatchesCount"], 2147483647);
         EXPECT_EQ(stored["CurrentLevel"], 999999);
         EXPECT_EQ(stored["WinCount"].get<int>() + 0, 2147483647);
     }},
    {"settings table of other columns is moved aside",
     [](Sandbox& b) { b.SettingsSql("CREATE TABLE settings (name TEXT, data TEXT)"); }, ONE_FRAME, 0,
     "is damaged ('settings' is a table with the columns (name,data)"},
    {"settings view is moved aside",
     [](Sandbox& b) { b.SettingsSql("CREATE VIEW settings AS SELECT 1 AS key, 2 AS value"); }, ONE_FRAME, 0,
     "is damaged ('settings' is a view"},

    // Faults of the machine: exit 1 with one line.
    {"settings file is a folder",
     [](Sandbox& b) { fs::create_directories(b.profileFolder / Engine::SettingsStore::DEFAULT_FILE_NAME); },
     ONE_FRAME, 1, "sinkhole-derby: cannot open settings"},
    {"data folder is a file",
     [](Sandbox& b)
     {
         fs::create_directories(b.profileFolder.parent_path());
         Engine::Testing::WriteBytes(b.profileFolder, "x");
     },
     ONE_FRAME, 1, "sinkhole-derby: cannot create data folder"},
    {"no home and no data home",
     [](Sandbox& b) {
         b.removedEnvironment = {"HOME", "XDG_DATA_HOME"};
     },
     {"--frames", "30", "--no-data-dir"},
     1,
     "sinkhole-derby: cannot find a data folder"},
    {"relative home and data home",
     [](Sandbox& b) {
         b.environment = {"HOME=rel/home", "XDG_DATA_HOME=rel/data"};
     },
     {"--frames", "30", "--no-data-dir"},
     1,
     "sinkhole-derby: cannot find a data folder"},
    {"another game holds the data folder",
     [](Sandbox& b)
     {
         fs::create_directories(b.profileFolder);
         b.held = Engine::DataFolderLock::Acquire(b.profileFolder);
     },
     ONE_FRAME, 1, "is in use by another running game (process "},
    {"another program locks the settings",
     [](Sandbox& b)
     {
         b.Store("PlayerData", "{}");
         b.holder = std::make_unique<Engine::SqliteConnection>(b.profileFolder /
                                                               Engine::SettingsStore::DEFAULT_FILE_NAME);
         b.holder->Query("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
     },
     ONE_FRAME, 1, "sinkhole-derby: cannot "},
    {"read only data folder",
     [](Sandbox& b)
     {
         fs::create_directories(b.profileFolder);
         fs::permissions(b.temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
         b.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
     },
     ONE_FRAME, 1, "sinkhole-derby: cannot lock data folder"},
    {"full disk at start", [](Sandbox& b) { b.fileSizeLimit = 16 * 1024; }, ONE_MATCH, 1,
     "sinkhole-derby: cannot open settings"},
    {"disk full during the match",
     [](Sandbox& b) { b.fileSizeLimit = 64 * 1024; },
     {"--matches", "3", "--seed", "3"},
     1,
     "sinkhole-derby: cannot save settings"},

    // Broken data: exit 2 naming the file, the field and what was expected.
    {"config number beyond a double",
     [](Sandbox& b)
     {
         const fs::path data = b.CopyGameData();
         Replace(data / "config/GameFieldConfig.json", "\"hexagonRadius\": 1.5", "\"hexagonRadius\": 1e400");
     },
     ONE_FRAME, 2, "GameFieldConfig.json: invalid JSON: number overflow parsing '1e400'"},
    {"field of 200 tiles a row",
     [](Sandbox& b) {
         Replace(b.CopyGameData() / "config/GameFieldConfig.json", "\"fieldSize\": 26", "\"fieldSize\": 200");
     },
     ONE_FRAME, 2, "GameFieldConfig.json: field 'fieldSize': expected an integer from 1 to 64, found 200"},
    {"field of a billion tiles a row",
     [](Sandbox& b)
     {
         Replace(b.CopyGameData() / "config/GameFieldConfig.json", "\"fieldSize\": 26",
                 "\"fieldSize\": 1000000000");
     },
     ONE_FRAME, 2, "field 'fieldSize': expected an integer from 1 to 64, found 1000000000"},
    {"car force of 3e38",
     [](Sandbox& b)
     { Replace(b.CopyGameData() / "config/CarsConfig.json", "\"force\": 20.0", "\"force\": 3e38"); },
     ONE_FRAME, 2, "CarsConfig.json: field 'force': expected a number from 0.0 to 1000.0, found 3"},
    {"every push and speed at its upper end still ends the match",
     EverythingAtItsUpperEnd,
     {"--matches", "2", "--seed", "5", "--level", "7"},
     0,
     "2 matches"},
    {"missing ground template",
     [](Sandbox& b) { fs::remove(b.CopyGameData() / "templates/Field/Ground.json"); }, ONE_FRAME, 2,
     "templates: expected a template named 'Ground', found none"},
    {"missing interface root template",
     [](Sandbox& b) { fs::remove(b.CopyGameData() / "templates/UI/UIRoot.json"); }, ONE_FRAME, 2,
     "templates: expected a template named 'UIRoot', found none"},
    {"unreadable folder under templates",
     [](Sandbox& b)
     {
         const fs::path data = b.CopyGameData();
         b.RunAsNobody();
         fs::permissions(data / "templates/Field", fs::perms::none);
     },
     ONE_FRAME, 2, "templates/Field: cannot be read (Permission denied)"},
    {"template of zero scale",
     [](Sandbox& b)
     {
         Engine::Testing::WriteBytes(b.CopyGameData() / "templates/Flat.json",
                                     R"({"name": "Flat", "scale": [1, 0, 1]})");
     },
     ONE_FRAME, 2, "Flat.json: field 'scale': expected scales from 0.001 to 1000 (either sign), found 0.0"},
    {"template children nested thirty thousand deep",
     [](Sandbox& b)
     {
         std::string text;
         for (int i = 0; i < 30000; ++i)
         {
             text += R"({"name": "c", "children": [)";
         }
         Engine::Testing::WriteBytes(b.CopyGameData() / "templates/Deep.json", text);
     },
     ONE_FRAME, 2, "Deep.json: invalid JSON at line 1, column "},

    // A bad command line: exit 2 naming the option and what was expected.
    {"level beyond the last",
     nullptr,
     {"--level", "2147483647"},
     2,
     "--level: expected a whole number from 1 to 999999, got '2147483647'"},
    {"no matches",
     nullptr,
     {"--matches", "0"},
     2,
     "--matches: expected a whole number from 1 to 1000000, got '0'"},
    {"negative seed",
     nullptr,
     {"--seed", "-1"},
     2,
     "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
    {"seed beyond 64 bits",
     nullptr,
     {"--seed", "18446744073709551616"},
     2,
     "--seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
    {"frames beyond 64 bits",
     nullptr,
     {"--frames", "9223372036854775808"},
     2,
     "--frames: expected a whole number from 1 to 1000000000, got '9223372036854775808'"},
    {"huge number is cut short",
     nullptr,
     {"--matches", std::string(309, '9')},
     2,
     "got '999999999999999999999999...'"},
    {"empty data folder",
     nullptr,
     {"--frames", "30", "--data-dir", ""},
     2,
     "--data-dir: expected the path of a folder, got ''"},
};

class HostileRun : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileRun, EndsInAClearStatusAndLine)
{
    const HostileCase& c = GetParam();
    Sandbox box;
    if (c.prepare)
    {
        c.prepare(box);
    }
    if (!box.wrapper.empty() && !OnPath(box.wrapper.front()))
    {
        GTEST_SKIP() << box.wrapper.front() << " is not installed: this case runs as another user through it";
    }
    std::vector<std::string> args{"--headless"};
    bool ownFolder = true;
    for (const std::string& a : c.args)
    {
        if (a == "--no-data-dir")
        {
            ownFolder = false;
        }
        else
        {
            args.push_back(a);
        }
    }
    const bool folderGiven = std::find(args.begin(), args.end(), "--data-dir") != args.end();
    if (ownFolder && !folderGiven)
    {
        args.insert(args.end(), {"--data-dir", box.profileFolder.string()});
    }
    const RunEnd run = RunIn(box, args);
    // The XML report (--gtest_output=xml) carries how each run ended, for the notes of a review.
    RecordProperty("exit_status", run.exitCode);
    RecordProperty("message", LineHolding(run.output, c.message));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    if (c.exitCode != 0)
    {
        // One line, never a trace of an abort.
        EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
    }
    box.held.reset();
    box.holder.reset();
    if (c.check)
    {
        c.check(box);
    }
}

INSTANTIATE_TEST_SUITE_P(BadInputAndFaults, HostileRun, ::testing::ValuesIn(CASES), TestSupport::CaseName{});

} // namespace
} // namespace App::Testing
