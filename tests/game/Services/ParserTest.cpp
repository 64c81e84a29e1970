// The remote configuration's text conversions: numbers in the invariant format whatever the locale,
// vectors and colours with their missing fields filled, and a clear error for text that is no number.

#include "game/RemoteConfigurations/Parser.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>

namespace Tarvik::RemoteConfigurations
{
namespace
{

struct ColorCase
{
    std::string name;
    std::string text;
    Engine::Color expected;
};

class ParseToColorCases : public ::testing::TestWithParam<ColorCase>
{
};

// Red, green and blue fall back to 0 and alpha to 1, so "0.5" gives (0.5, 0, 0, 1).
TEST_P(ParseToColorCases, FillsMissingFieldsWithBlackAndOpaque)
{
    const Engine::Color color = Parser::ParseToColor(GetParam().text);
    EXPECT_FLOAT_EQ(color.r, GetParam().expected.r);
    EXPECT_FLOAT_EQ(color.g, GetParam().expected.g);
    EXPECT_FLOAT_EQ(color.b, GetParam().expected.b);
    EXPECT_FLOAT_EQ(color.a, GetParam().expected.a);
}

// The alpha case uses 0.25 because a parser that ignored the fourth field would answer the default
// of 1 and be caught.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseToColorCases,
    ::testing::Values(ColorCase{"three fields", "1,0.5,0", {1, 0.5f, 0, 1}},
                      ColorCase{"with alpha", "0,0,0,0.25", {0, 0, 0, 0.25f}},
                      ColorCase{"one field", "0.5", {0.5f, 0, 0, 1}},
                      ColorCase{"spaces after commas", "0.2, 0.4, 0.6", {0.2f, 0.4f, 0.6f, 1}}),
    TestSupport::CaseName{});

struct VecCase
{
    std::string name;
    std::string text;
    Engine::Vec3 expected;
};

class ParseToVec3Cases : public ::testing::TestWithParam<VecCase>
{
};

// Fields are filled from the left and the missing ones become 0, so "7" gives (7, 0, 0).
TEST_P(ParseToVec3Cases, ReadsUpToThreeFieldsAndZeroesTheRest)
{
    const Engine::Vec3 v = Parser::ParseToVec3(GetParam().text);
    EXPECT_FLOAT_EQ(v.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(v.y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(v.z, GetParam().expected.z);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseToVec3Cases,
                         ::testing::Values(VecCase{"three fields", "1.5,2,3", {1.5f, 2, 3}},
                                           VecCase{"one field", "7", {7, 0, 0}},
                                           VecCase{"negative", "-1,-2.5,0", {-1, -2.5f, 0}}),
                         TestSupport::CaseName{});

TEST(Parser, NumbersUseTheDecimalPointWhateverTheLocaleSays)
{
    // A locale with a decimal comma, where one is installed; the "C" locale otherwise.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the text the pointer refers
    // to.
    const std::string previous = before ? before : "C";
    // If this locale is not installed the call returns null and changes nothing, and the
    // expectations below hold all the same.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(Parser::ParseToFloat("2.5"), 2.5f);
    // The comma must be refused outright: reading by the German locale would give 2.5, and
    // stopping at the comma would give 2.
    EXPECT_THROW(Parser::ParseToFloat("2,5"), ParseError);
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(Parser, IntegersBoolsAndArrayFields)
{
    EXPECT_EQ(Parser::ParseToInt("42"), 42);
    // Spaces around a number are accepted, unlike the trailing letters refused further down.
    EXPECT_EQ(Parser::ParseToInt(" -7 "), -7);
    EXPECT_TRUE(Parser::ParseToBool("True"));
    EXPECT_FALSE(Parser::ParseToBool("false"));
    // The array has indices 0 and 1, so 5 and -1 both give the fallback 9, while index 1 reads
    // "2".
    EXPECT_FLOAT_EQ(Parser::ParseToFloatFromArray({"1", "2"}, 5, 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(Parser::ParseToFloatFromArray({"1", "2"}, -1, 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(Parser::ParseToFloatFromArray({"1", "2"}, 1, 9.0f), 2.0f);
}

struct BadCase
{
    std::string name;
    std::string text;
    // Selects the parse call in the switch below, where 4 is handled by the default branch.
    int kind; // 0 float, 1 int, 2 bool, 3 vector, 4 colour
};

class ParserRefuses : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(ParserRefuses, TextThatIsNotTheValueAskedFor)
{
    const std::string& text = GetParam().text;
    try
    {
        switch (GetParam().kind)
        {
        case 0:
            Parser::ParseToFloat(text);
            break;
        case 1:
            Parser::ParseToInt(text);
            break;
        case 2:
            Parser::ParseToBool(text);
            break;
        case 3:
            Parser::ParseToVec3(text);
            break;
        default:
            Parser::ParseToColor(text);
            break;
        }
        // Reached only when the parser did not throw. An exception of another type is not caught
        // here, so it fails the test too.
        FAIL() << "accepted '" << text << "'";
    }
    catch (const ParseError& error)
    {
        // Looks only for a quote mark, so the check also works for the empty text.
        EXPECT_NE(std::string(error.what()).find('\''), std::string::npos) << "the message quotes the text";
    }
}

// 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits, so it must be refused rather
// than cut down. In "1,,0" the empty field is an error, although fields missing at the end are
// filled with defaults. "inf" needs refusing on purpose, as the standard conversions accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParserRefuses,
    ::testing::Values(BadCase{"a word as float", "fast", 0}, BadCase{"an empty float", "", 0},
                      BadCase{"trailing letters", "1.5x", 0}, BadCase{"infinity", "inf", 0},
                      BadCase{"a fraction as int", "2.5", 1}, BadCase{"past 32 bits", "4294967296", 1},
                      BadCase{"yes as bool", "yes", 2}, BadCase{"a word in a vector", "1,up,3", 3},
                      BadCase{"an empty colour field", "1,,0", 4}),
    TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::RemoteConfigurations
