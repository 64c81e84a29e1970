/*
 * Builds WAV files byte by byte and checks what AudioClip makes of them, in memory and on disk. A
 * WavLayout describes the file, MakeWav turns it into bytes, and FromWavBytes either yields
 * samples to compare or throws. For broken layouts ErrorOf turns the exception into text, which
 * must name both the file and the fault. The tests on real files work in a folder created before
 * each one and removed after it, and also check that a refused write does no damage.
 */
#include "engine/audio/AudioClip.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <unistd.h>

using Engine::AudioClip;

namespace
{

/// Fields of a hand-made WAV file; the defaults give a valid 16-bit mono file.
struct WavLayout
{
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    // 1 is integer PCM and 3 is floating point. With extensible set, this value moves from the
    // first fmt field into the sub-format.
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1; ///< -1: computed from channels and bits
    bool extensible = false;
    bool withFmt = true;
    bool withData = true;
    std::string extraChunk; ///< an extra chunk's body placed before fmt (odd lengths test padding)
    // Three little-endian samples: 01 00 is 1, FF 7F is 32767 and 00 80 is -32768, so both ends of
    // the range are covered.
    std::vector<std::uint8_t> data = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80};
    int truncateBy = 0; ///< bytes cut off the end of the file
};

// Writes the low byte first, as WAV requires: 0x1F40 becomes 40 1F. Bits above the lowest 16 are
// dropped.
void Put16(std::vector<std::uint8_t>& out, int v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, so a rate of 8000 is written as 40 1F 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}

// The size field holds the length without the padding byte. The body "odd" is announced as 3 bytes
// but takes up 4, which keeps the next chunk at an even offset.
void PutChunk(std::vector<std::uint8_t>& out, const std::string& id, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), id.begin(), id.end());
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
    {
        out.push_back(0);
    }
}

// Collects everything after the RIFF size field in body first, since that size can only be written
// once the chunks are known. The default layout gives 12 bytes of header, 24 of fmt and 14 of
// data, 50 in all.
std::vector<std::uint8_t> MakeWav(const WavLayout& w)
{
    std::vector<std::uint8_t> body(w.wave.begin(), w.wave.end());
    if (!w.extraChunk.empty())
    {
        PutChunk(body, "LIST", std::vector<std::uint8_t>(w.extraChunk.begin(), w.extraChunk.end()));
    }
    if (w.withFmt)
    {
        std::vector<std::uint8_t> fmt;
        // Bytes per frame: one 16-bit channel gives 1 * 16 / 8 = 2. An explicit 0 is written as it
        // stands, as only negative values ask for the computed one.
        const int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
        Put16(fmt, w.extensible ? 0xFFFE : w.format);
        Put16(fmt, w.channels);
        Put32(fmt, static_cast<std::uint32_t>(w.rate));
        Put32(fmt, static_cast<std::uint32_t>(w.rate * align));
        Put16(fmt, align);
        Put16(fmt, w.bits);
        if (w.extensible)
        {
            // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16
            // for the sub-format, whose first two bytes carry the format code.
            Put16(fmt, 22);
            Put16(fmt, w.bits);
            Put32(fmt, 0);
            Put16(fmt, w.format);
            fmt.insert(fmt.end(), 14, 0);
        }
        PutChunk(body, "fmt ", fmt);
    }
    if (w.withData)
    {
        PutChunk(body, "data", w.data);
    }
    std::vector<std::uint8_t> file(w.riff.begin(), w.riff.end());
    // Taken before the cut below, so a truncated file still announces its full size.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    // truncateBy must not exceed the file's size, or the unsigned subtraction wraps round to a
    // huge length.
    file.resize(file.size() - static_cast<std::size_t>(w.truncateBy));
    return file;
}

// Runs the action and returns the text of its std::runtime_error. Other exception types pass
// through and fail the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    // Contains none of the texts the tests look for, so an action that does not throw fails the
    // search and shows this instead.
    return "(no error)";
}

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name and process id keep tests running at the same time in separate processes
        // out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("sd_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

} // namespace

TEST(WavDecoding, Reads16BitMonoSamplesAsTheyAre)
{
    const auto clip = AudioClip::FromWavBytes(MakeWav({}), "blip");
    EXPECT_EQ(clip->Name(), "blip");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{1, 32767, -32768}));
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 8000.0);
}

// 8-bit samples are unsigned with silence at 128, so each becomes (value - 128) * 256: 255 gives
// 32512 and 0 gives -32768. Four bytes over two channels make two frames.
TEST(WavDecoding, Widens8BitStereoAroundSilenceAt128)
{
    WavLayout w;
    w.channels = 2;
    w.bits = 8;
    w.rate = 11025;
    w.data = {128, 255, 0, 128};
    const auto clip = AudioClip::FromWavBytes(MakeWav(w), "crunch");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 2u);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 0}));
}

TEST(WavDecoding, AcceptsExtensibleHeaderAndSkipsPaddedUnknownChunks)
{
    WavLayout w;
    w.extensible = true;
    // Three bytes, so a padding byte follows. A reader that skipped only the announced size would
    // look for the fmt header one byte too early.
    w.extraChunk = "odd";
    const auto clip = AudioClip::FromWavBytes(MakeWav(w), "ext");
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{1, 32767, -32768}));
}

// One fault: change alters a valid default layout, and message is a part of the error text
// expected for it.
struct BrokenWav
{
    const char* what;
    std::function<void(WavLayout&)> change;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of BrokenWav.
void PrintTo(const BrokenWav& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenWavTest : public ::testing::TestWithParam<BrokenWav>
{
};

TEST_P(BrokenWavTest, NamesTheFileAndTheFault)
{
    WavLayout w;
    GetParam().change(w);
    const std::string error = ErrorOf([&] { AudioClip::FromWavBytes(MakeWav(w), "broken.wav"); });
    EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The other fields stay consistent, so that the intended check is the one that fails: three
// channels also raise the block align to 6, while BadBlockAlign sets 3 where 16-bit mono needs 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenWavTest,
    ::testing::Values(BrokenWav{"NotRiff", [](WavLayout& w) { w.riff = "RIFX"; }, "not a RIFF file"},
                      BrokenWav{"NotWave", [](WavLayout& w) { w.wave = "AVI "; }, "not WAVE"},
                      BrokenWav{"Float", [](WavLayout& w) { w.format = 3; }, "not integer PCM"},
                      BrokenWav{"ExtensibleFloat",
                                [](WavLayout& w)
                                {
                                    // The first fmt field now says extensible, so the float code
                                    // is found only by reading the sub-format.
                                    w.extensible = true;
                                    w.format = 3;
                                },
                                "not integer PCM"},
                      BrokenWav{"TwentyFourBit", [](WavLayout& w) { w.bits = 24; }, "24 bits per sample"},
                      BrokenWav{"ThreeChannels", [](WavLayout& w) { w.channels = 3; }, "3 channels"},
                      BrokenWav{"ZeroRate", [](WavLayout& w) { w.rate = 0; }, "sample rate 0"},
                      BrokenWav{"BadBlockAlign", [](WavLayout& w) { w.blockAlign = 3; }, "block align 3"},
                      BrokenWav{"NoFmt",
                                [](WavLayout& w)
                                {
                                    w.withFmt = false;
                                    // The data chunk has to go too: left in without fmt, it gives
                                    // the error of the DataFirst case instead.
                                    w.withData = false;
                                    w.extraChunk = "info";
                                },
                                "no fmt chunk"},
                      BrokenWav{"DataFirst", [](WavLayout& w) { w.withFmt = false; }, "before the fmt chunk"},
                      BrokenWav{"NoData", [](WavLayout& w) { w.withData = false; }, "no data chunk"},
                      BrokenWav{"Truncated", [](WavLayout& w) { w.truncateBy = 3; }, "file truncated"},
                      BrokenWav{"PartialFrame",
                                [](WavLayout& w)
                                {
                                    // A stereo 16-bit frame takes 4 bytes, so these 6 bytes make
                                    // one and a half frames.
                                    w.channels = 2;
                                    w.data = {1, 0, 2, 0, 3, 0};
                                },
                                "whole frames"}),
    TestSupport::CaseName{});

TEST(WavDecoding, EmptyBytesAreNotRiff)
{
    EXPECT_NE(ErrorOf([] { AudioClip::FromWavBytes({}, "empty.wav"); }).find("'empty.wav': not a RIFF file"),
              std::string::npos);
}

TEST(AudioClipSamples, WrapGeneratedMonoSamples)
{
    const auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(24000, 5), 48000, "tone");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    // A bad argument raises std::out_of_range, unlike a bad file, which raises std::runtime_error.
    EXPECT_THROW(AudioClip::FromSamples({1, 2}, 0, "bad"), std::out_of_range);
    // An empty sample list is accepted. The temporary clip lives until the comparison is done, so
    // two clips alive together are compared.
    EXPECT_NE(clip->Id(), AudioClip::FromSamples({}, 48000, "other")->Id());
}

using WavFiles = TempFolder;

TEST_F(WavFiles, WrittenFileLoadsBackWithItsStemAsName)
{
    const std::vector<std::int16_t> samples = {0, -1, 1000, -1000, 32767, -32768};
    const auto path = folder / "skid.wav";
    AudioClip::WriteWav(path, samples, 22050, 2);
    const auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->Name(), "skid");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Samples(), samples);
}

TEST_F(WavFiles, MissingOrBrokenFileErrorNamesThePath)
{
    const auto missing = folder / "missing.wav";
    EXPECT_NE(ErrorOf([&] { AudioClip::LoadWav(missing); }).find(missing.string() + "': cannot open"),
              std::string::npos);

    const auto broken = folder / "broken.wav";
    // The length is given because the size field contains zero bytes, which would otherwise end
    // the string. The size 4 covers just "WAVE", so the header is valid and the missing fmt chunk
    // is the first fault.
    const std::string header("RIFF\x04\0\0\0WAVE", 12);
    std::ofstream(broken, std::ios::binary) << header;
    EXPECT_NE(ErrorOf([&] { AudioClip::LoadWav(broken); }).find(broken.string() + "': no fmt chunk"),
              std::string::npos);
}

TEST_F(WavFiles, BadWriteLeavesTheExistingFileAlone)
{
    const auto path = folder / "keep.wav";
    AudioClip::WriteWav(path, {1, 2, 3}, 8000, 1);
    const auto before = std::filesystem::file_size(path);

    // The first three calls aim at the existing file, so their arguments must be checked before it
    // is opened for writing. Three samples cannot fill whole stereo frames, hence
    // std::invalid_argument.
    EXPECT_THROW(AudioClip::WriteWav(path, {1, 2}, 0, 1), std::out_of_range);
    EXPECT_THROW(AudioClip::WriteWav(path, {1, 2}, 8000, 3), std::out_of_range);
    EXPECT_THROW(AudioClip::WriteWav(path, {1, 2, 3}, 8000, 2), std::invalid_argument);
    EXPECT_THROW(AudioClip::WriteWav(folder / "no" / "such" / "dir.wav", {1}, 8000, 1), std::runtime_error);

    EXPECT_EQ(std::filesystem::file_size(path), before);
    // The size alone would not reveal samples overwritten in place.
    EXPECT_EQ(AudioClip::LoadWav(path)->Samples(), (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}
