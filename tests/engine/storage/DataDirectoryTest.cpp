/*
 * Pins down how ResolveDataDirectory picks and creates the data folder. An override is used as
 * given; without one an absolute XDG_DATA_HOME wins over HOME, and having neither is an error. The
 * fixture gives each test its own temporary folder, and changes to the environment go through a
 * scope guard so that they do not leak into later tests.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine
{
namespace
{

// Sets or clears one environment variable for the test and puts the old value back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied before Set runs, because the pointer from getenv may not stay valid once the
            // variable changes. A variable that was unset leaves this empty, so the destructor
            // unsets it again instead of leaving it as empty text.
            previous = old;
        }
        Set(value);
    }
    ~ScopedEnvironment() { Set(previous ? previous->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const char* value)
    {
        if (value != nullptr)
        {
            setenv(name, value, 1);
        }
        else
        {
            unsetenv(name);
        }
    }

    // Held as a bare pointer, so the name has to outlive the guard; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class DataDirectoryTest : public ::testing::Test
{
protected:
    Testing::TempFolder temp;
};

TEST_F(DataDirectoryTest, OverrideIsUsedAndCreatedWithItsParents)
{
    const auto wanted = temp / "profiles/deep/data";
    EXPECT_EQ(ResolveDataDirectory(wanted), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(ResolveDataDirectory(wanted), wanted) << "an existing folder is fine";
}

TEST_F(DataDirectoryTest, FollowsXdgDataHomeElseHome)
{
    const std::string home = (temp / "home").string();
    // Owns the characters the first case points to, so it must live as long as the array.
    const std::string xdg = (temp / "xdg").string();
    struct Case
    {
        const char* name;
        const char* xdgValue;
        std::filesystem::path expected;
    };
    // An empty, unset or relative XDG_DATA_HOME falls back to .local/share under HOME.
    const Case cases[] = {
        {"XDG_DATA_HOME set", xdg.c_str(), temp / "xdg/sinkhole-derby"},
        {"XDG_DATA_HOME empty", "", temp / "home/.local/share/sinkhole-derby"},
        {"XDG_DATA_HOME unset", nullptr, temp / "home/.local/share/sinkhole-derby"},
        {"XDG_DATA_HOME relative", "relative/data", temp / "home/.local/share/sinkhole-derby"},
    };
    ScopedEnvironment homeVariable("HOME", home.c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(ResolveDataDirectory(std::nullopt), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(DataDirectoryTest, FolderThatCannotBeCreatedThrowsNamingIt)
{
    // A plain file stands where a parent folder is needed, so creation fails whatever rights the
    // user running the test has.
    Testing::WriteBytes(temp / "blocker", "a file, not a folder");
    const auto wanted = temp / "blocker/data";
    try
    {
        ResolveDataDirectory(wanted);
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find(wanted.string()), std::string::npos) << error.what();
    }
    EXPECT_THROW(ResolveDataDirectory(temp / "blocker"), std::runtime_error) << "a file is not a folder";
}

TEST_F(DataDirectoryTest, NoHomeAtAllThrows)
{
    ScopedEnvironment homeVariable("HOME", nullptr);
    ScopedEnvironment xdgVariable("XDG_DATA_HOME", nullptr);
    EXPECT_THROW(ResolveDataDirectory(std::nullopt), std::runtime_error);
}

} // namespace
} // namespace Engine
