/*
 * Covers the text side of JSON records: parsing under a source name, the limit on nesting, writing
 * with the key order kept, and loading from a file. Bad input has to surface as a DataError that
 * names its source. One table holds invalid texts and another holds nesting depths, with small
 * helpers building the long texts. Messages are compared in full, so a change in wording, even in
 * the part that comes from the JSON library, fails these tests.
 */
#include "engine/storage/JsonRecord.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine
{
namespace
{

using Json = nlohmann::ordered_json;

struct InvalidTextCase
{
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const InvalidTextCase& invalid, std::ostream* out)
{
    *out << invalid.name;
}

class ParseJsonTextTest : public ::testing::TestWithParam<InvalidTextCase>
{
};

TEST_P(ParseJsonTextTest, InvalidTextNamesSourceLineAndColumn)
{
    try
    {
        ParseJsonText(GetParam().text, "tracks/arena.json");
        FAIL() << "expected a DataError";
    }
    catch (const DataError& error)
    {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
        EXPECT_EQ(error.Source(), "tracks/arena.json");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Invalid, ParseJsonTextTest,
    ::testing::Values(
        InvalidTextCase{
            "BadLiteralOnSecondLine", "{\"name\": \"Arena\",\n  \"size\": tru}",
            "tracks/arena.json: invalid JSON at line 2, column 14: syntax error while parsing value - "
            "invalid literal; last read: '\"size\": tru}'"},
        InvalidTextCase{
            "MissingComma", "{\n  \"a\": 1\n  \"b\": 2\n}",
            "tracks/arena.json: invalid JSON at line 3, column 5: syntax error while parsing object - "
            "unexpected string literal; expected '}'"},
        InvalidTextCase{
            "CutShort", "{\"name\": \"Arena\",",
            "tracks/arena.json: invalid JSON at line 1, column 18: syntax error while parsing object key "
            "- unexpected end of input; expected string literal"},
        InvalidTextCase{
            "Empty", "",
            "tracks/arena.json: invalid JSON at line 1, column 1: syntax error while parsing value - "
            "unexpected end of input; expected '[', '{', or a literal"},
        InvalidTextCase{"NumberBeyondADouble", "{\"softMoney\": 1e400}",
                        "tracks/arena.json: invalid JSON: number overflow parsing '1e400' (expected a number "
                        "within the range of a double)"},
        InvalidTextCase{
            "NegativeNumberBeyondADouble", "[-1e999]",
            "tracks/arena.json: invalid JSON: number overflow parsing '-1e999' (expected a number "
            "within the range of a double)"},
        InvalidTextCase{
            "NestedTooDeep",
            "{\"a\":\n "
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
            "tracks/arena.json: invalid JSON at line 2, column 129: arrays and objects nested deeper "
            "than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase
{
    const char* name;
    std::string text;
    bool tooDeep;
};

class NestingDepthTest : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(NestingDepthTest, OnlyTextsDeeperThanTheLimitAreRefused)
{
    const DepthCase& c = GetParam();
    // The scan is asked directly first and the parser afterwards, so the two have to agree on each
    // text.
    EXPECT_EQ(FindTooDeep(c.text, MAX_JSON_DEPTH).has_value(), c.tooDeep);
    if (!c.tooDeep)
    {
        EXPECT_NO_THROW(ParseJsonText(c.text, "deep.json"));
    }
    else
    {
        EXPECT_THROW(ParseJsonText(c.text, "deep.json"), DataError);
    }
}

// Closes all it opens, so the text is valid JSON for a depth of 1 or more and nesting is the only
// ground for refusing it. A negative depth would turn into a huge size in the cast.
std::string Arrays(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Objects(2) gives {"c":{"c":0}}; the number in the middle adds no level.
std::string Objects(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += "{\"c\":";
    }
    return text + "0" + std::string(static_cast<std::size_t>(depth), '}');
}

// Puts count + 1 empty arrays into one outer array, the last without a comma: Siblings(2) is
// [[],[],[]]. The depth is 2 for any count.
std::string Siblings(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
    {
        text += "[],";
    }
    return text + "[]]";
}

// The pairs at the limit and one deeper catch an error of one in either direction. The 500
// brackets sit inside a string, which the escaped quote does not end, so that text is only 1 level
// deep. The siblings open 10001 inner arrays, so a scan that counted openings without taking off
// closings would refuse them.
INSTANTIATE_TEST_SUITE_P(Depth, NestingDepthTest,
                         ::testing::Values(DepthCase{"ArraysAtTheLimit", Arrays(MAX_JSON_DEPTH), false},
                                           DepthCase{"ArraysOneDeeper", Arrays(MAX_JSON_DEPTH + 1), true},
                                           DepthCase{"ObjectsAtTheLimit", Objects(MAX_JSON_DEPTH), false},
                                           DepthCase{"ObjectsOneDeeper", Objects(MAX_JSON_DEPTH + 1), true},
                                           DepthCase{"ArraysNinetyThousandDeep", Arrays(90000), true},
                                           DepthCase{"BracketsInStringsDoNotCount",
                                                     "[\"" + std::string(500, '[') + "\\\"{\"]", false},
                                           DepthCase{"ManyShallowSiblings", Siblings(10000), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRecordTest, WriteKeepsKeyOrderAndReadsBack)
{
    // The keys are not in alphabetical order, so the sorting object type of plain nlohmann::json
    // would fail the comparison below.
    const Json record =
        ParseJsonText(R"({"zeta": 1, "alpha": [true, null], "mid": {"b": "x", "a": 2.5}})", "t");
    EXPECT_EQ(WriteJson(record), R"({"zeta":1,"alpha":[true,null],"mid":{"b":"x","a":2.5}})");
    EXPECT_EQ(WriteJson(Json{{"b", 1}, {"a", 2}}, 2), "{\n  \"b\": 1,\n  \"a\": 2\n}");
    // Indentation is only white space, so the indented text has to parse back to an equal record.
    EXPECT_EQ(ParseJsonText(WriteJson(record, 4), "t"), record);
}

TEST(JsonRecordTest, LoadsAFileAndNamesItWhenItCannot)
{
    Testing::TempFolder temp;
    const auto file = temp / "car.json";
    Testing::WriteBytes(file, R"({"name": "Rover"})");
    EXPECT_EQ(LoadJsonFile(file), Json::parse(R"({"name": "Rover"})"));

    struct Case
    {
        std::filesystem::path file;
        std::string message;
    };
    Testing::WriteBytes(temp / "broken.json", "{\n  oops\n}");
    // The second case is a folder, which must be reported like a missing file and not read as
    // empty text. In the third, the stray word starts at column 3, where a key should begin, and
    // the line break before it is shown as <U+000A>.
    const Case cases[] = {
        {temp / "missing.json", (temp / "missing.json").string() + ": cannot be read"},
        {temp.Path(), temp.Path().string() + ": cannot be read"},
        {temp / "broken.json",
         (temp / "broken.json").string() +
             ": invalid JSON at line 2, column 3: syntax error while parsing object key - "
             "invalid literal; last read: '{<U+000A>  o'; expected string literal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.string());
        try
        {
            LoadJsonFile(c.file);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "expected a DataError";
        }
        catch (const DataError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
            EXPECT_EQ(error.Source(), c.file.string());
        }
    }
}

} // namespace
} // namespace Engine
