/*
 * Checks the fixed bot name list: each entry is non-empty, at most 12 bytes long and free of
 * spaces, and no two entries match once lower-cased.
 */
#include "game/Configuration/Constants/BotNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace Tarvik::Configuration::Constants
{
namespace
{

TEST(BotNames, AreOneHundredFiftyEightDistinctShortHandles)
{
    std::set<std::string> distinct;
    for (const std::string_view name : BotNames::Values)
    {
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 12u) << name;
        EXPECT_EQ(name.find(' '), std::string_view::npos) << name;
        std::string folded;
        for (const char c : name)
        {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF.
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        distinct.insert(folded);
    }
    EXPECT_EQ(BotNames::Values.size(), 158u);
    EXPECT_EQ(distinct.size(), 158u) << "distinct even ignoring case";
}

} // namespace
} // namespace Tarvik::Configuration::Constants
