/*
 * Puts damaged bytes where the settings file belongs, opens a store over them, and checks that the
 * bytes end up under a dated name while an empty store takes over the original one. The
 * parameterised test sends several kinds of damage down that one path, then inspects the folder,
 * the log text and the new store in turn. The last test calls MoveAside directly with a fixed
 * clock time, so the resulting names can be compared exactly.
 */
#include "engine/storage/MoveAside.h"
#include "engine/storage/SettingsStore.h"

#include "engine/storage/LogLines.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder)
{
    // regex_match needs the whole name to fit, so a companion ending in "-wal" or a counted name
    // ending in "-2" is left out of the result.
    static const std::regex NAME(R"(settings\.db\.corrupt-\d{8}-\d{6})");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (std::regex_match(entry.path().filename().string(), NAME))
        {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string RandomBytes(std::size_t count)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// A real store with several pages of data, cut in half as an interrupted copy would leave it.
std::string TruncatedDatabase(const std::filesystem::path& scratch)
{
    {
        auto store = SettingsStore::Open(scratch);
        for (int i = 0; i < 40; ++i)
        {
            store->SetString("key " + std::to_string(i), std::string(4096, static_cast<char>('a' + i % 26)));
        }
    }
    // The inner scope has ended the store before its file is read. The 40 values hold 163,840
    // characters between them, so the cut loses real content.
    const std::string whole = Testing::ReadBytes(scratch);
    return whole.substr(0, whole.size() / 2);
}

struct DamageCase
{
    const char* name;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.name;
}

class SettingsStoreRecoveryTest : public ::testing::TestWithParam<DamageCase>
{
protected:
    Testing::TempFolder temp;
    // Built from temp, so temp has to be declared first: members are initialised in declaration
    // order.
    std::filesystem::path file = temp / SettingsStore::DEFAULT_FILE_NAME;
};

TEST_P(SettingsStoreRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace)
{
    // The scratch file shares the folder, but its name does not fit the pattern in MovedAside and
    // so does not disturb the count.
    const std::string original = GetParam().bytes(temp / "scratch.db");
    Testing::WriteBytes(file, original);

    Testing::LogLines log;
    auto store = SettingsStore::Open(file);

    const auto moved = MovedAside(temp.Path());
    // Has to stop the test on failure, because front() on an empty vector below is undefined.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Testing::ReadBytes(moved.front()), original) << "the damaged bytes are kept as they were";
    const std::string text = log.Text();
    EXPECT_NE(text.find("error: [Settings] "), std::string::npos) << text;
    EXPECT_NE(text.find("'" + file.string() + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("'" + moved.front().string() + "'"), std::string::npos) << text;

    EXPECT_FALSE(store->HasKey("key 1"));
    store->SetString("name", "Ada");
    // Ends the first store before the file is opened again, so "Ada" must come from disk.
    store.reset();
    EXPECT_EQ(SettingsStore::Open(file)->GetString("name"), "Ada");
    EXPECT_EQ(MovedAside(temp.Path()).size(), 1u) << "the fresh store is healthy";
}

INSTANTIATE_TEST_SUITE_P(Damage, SettingsStoreRecoveryTest,
                         ::testing::Values(DamageCase{"RandomBytes", [](auto&) { return RandomBytes(8192); }},
                                           DamageCase{"TextFile", [](auto&)
                                                      { return std::string("volume=7\nname=Ada\n"); }},
                                           DamageCase{"TruncatedDatabase", TruncatedDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(MoveAsideTest, TakesCompanionsAlongAndCountsUpInsteadOfOverwriting)
{
    Testing::TempFolder temp;
    const auto file = temp / "settings.db";
    Testing::WriteBytes(file, "main");
    Testing::WriteBytes(temp / "settings.db-wal", "wal");
    Testing::WriteBytes(temp / "settings.db-shm", "shm");
    // Occupies the name that the time 14:07:09 would produce, which forces the "-2" expected
    // below.
    Testing::WriteBytes(temp / "settings.db.corrupt-20240305-140709", "earlier damage");

    const auto moved = MoveAside(file, LocalTime(2024, 3, 5, 14, 7, 9));

    EXPECT_EQ(moved, temp / "settings.db.corrupt-20240305-140709-2");
    EXPECT_EQ(Testing::ReadBytes(moved), "main");
    // The counter goes before "-wal", because SQLite looks for a companion under the full database
    // name plus that suffix.
    EXPECT_EQ(Testing::ReadBytes(temp / "settings.db.corrupt-20240305-140709-2-wal"), "wal");
    EXPECT_EQ(Testing::ReadBytes(temp / "settings.db.corrupt-20240305-140709-2-shm"), "shm");
    EXPECT_EQ(Testing::ReadBytes(temp / "settings.db.corrupt-20240305-140709"), "earlier damage");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(temp / "settings.db-wal"));
}

} // namespace
} // namespace Engine
