// The program plays a minute of its demo on OpenAL Soft's wave-file writer, which records exactly what a
// speaker would get; the recording is checked for headroom and for music between the effects.
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace App::Testing
{
namespace
{

constexpr int RATE = 44100;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

/// Runs the game with these arguments and the wave writer as its audio device; returns the exit code.
int RunOnTheWaveWriter(std::vector<std::string> args, const std::filesystem::path& config,
                       const std::filesystem::path& output, const std::filesystem::path& dataRoot)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        if (std::strncmp(*e, "ALSOFT_", 7) != 0)
        {
            env.emplace_back(*e);
        }
    }
    env.insert(env.end(),
               {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + config.string(), "SDL_VIDEODRIVER=offscreen",
                "ASAN_OPTIONS=detect_leaks=0", "SINKHOLE_DERBY_DATA=" + dataRoot.string()});
    args.insert(args.begin(), SD_GAME_EXE);
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    for (std::string& e : env)
    {
        envp.push_back(e.data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    int exitCode = -1;
    if (posix_spawn(&pid, SD_GAME_EXE, &files, nullptr, argv.data(), envp.data()) == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return exitCode;
}

std::uint32_t U32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    std::uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

/// The first channel of a float WAV recording (what the wave writer makes with sample-type float32).
std::vector<float> ReadFloatWav(const std::string& bytes, int& channels)
{
    std::vector<float> left;
    std::uint16_t format = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = U32(bytes, at + 4);
        if (id == "fmt ")
        {
            format = U16(bytes, at + 8);
            channels = U16(bytes, at + 10);
            format = format == FORMAT_EXTENSIBLE ? U16(bytes, at + 8 + 24) : format;
        }
        else if (id == "data")
        {
            // A writer that never got to close leaves the size unset; the data then runs to the end.
            size = std::min(size == 0 ? bytes.size() : size, bytes.size() - at - 8);
            EXPECT_EQ(format, FORMAT_FLOAT);
            const std::size_t frames = size / (4 * static_cast<std::size_t>(channels));
            left.resize(frames);
            for (std::size_t i = 0; i < frames; ++i)
            {
                std::memcpy(&left[i], bytes.data() + at + 8 + i * 4 * channels, 4);
            }
            return left;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no data chunk in the recording";
    return left;
}

double Decibels(double level)
{
    return 20.0 * std::log10(std::max(level, 1e-10));
}

TEST(WaveMix, AMinuteOfTheDemoKeepsItsHeadroomAndHasMusicThroughout)
{
    Engine::Testing::TempFolder folder;
    const auto recording = folder / "mix.wav";
    const auto config = folder / "alsoft.conf";
    // Float output without the library's limiter records the mix as the game made it, so an overload
    // shows as samples at full scale instead of being smoothed away.
    std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = float32\nfrequency = " << RATE
                          << "\noutput-limiter = false\n[wave]\nfile = " << recording.string() << "\n";
    // A full-screen ad rightly silences the game while it shows; the shipped data with an ad network that
    // never fills keeps the minute about the game's own mix, however fast the machine plays the demo.
    const auto data = folder / "data";
    std::filesystem::copy(SD_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
    {
        std::ifstream in(data / "ads" / "network.json");
        nlohmann::json network = nlohmann::json::parse(in);
        network["fillRate"] = 0.0;
        std::ofstream(data / "ads" / "network.json", std::ios::trunc) << network.dump(2);
    }
    const int exitCode = RunOnTheWaveWriter(
        {"--demo", "--frames", "3600", "--seed", "3", "--data-dir", (folder / "profile").string()}, config,
        folder / "out.txt", data);
    ASSERT_EQ(exitCode, 0) << Engine::Testing::ReadBytes(folder / "out.txt");

    int channels = 0;
    const std::vector<float> left = ReadFloatWav(Engine::Testing::ReadBytes(recording), channels);
    EXPECT_EQ(channels, 2);
    ASSERT_GT(left.size(), static_cast<std::size_t>(30 * RATE)) << "a recording long enough to judge";

    double peak = 0, sum = 0;
    int fullScale = 0;
    for (const float s : left)
    {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
        sum += static_cast<double>(s) * s;
        fullScale += std::abs(s) >= 32767.0f / 32768.0f ? 1 : 0;
    }
    const double rms = std::sqrt(sum / static_cast<double>(left.size()));
    RecordProperty("peak_dbfs", std::to_string(Decibels(peak)));
    RecordProperty("rms_dbfs", std::to_string(Decibels(rms)));
    std::printf("recorded %.1f s: peak %.2f dBFS, RMS %.2f dBFS\n", static_cast<double>(left.size()) / RATE,
                Decibels(peak), Decibels(rms));
    EXPECT_EQ(fullScale, 0) << "samples at full scale";
    EXPECT_LE(Decibels(peak), -1.0);

    // After the first seconds (start-up and the first fade in) no second is silent: music plays under
    // the menu, the match and the final screen alike.
    for (std::size_t start = 3 * RATE; start + RATE <= left.size(); start += RATE)
    {
        double second = 0;
        for (std::size_t i = start; i < start + RATE; ++i)
        {
            second += static_cast<double>(left[i]) * left[i];
        }
        EXPECT_GT(Decibels(std::sqrt(second / RATE)), -50.0) << "at " << start / RATE << " s";
    }
}

} // namespace
} // namespace App::Testing
