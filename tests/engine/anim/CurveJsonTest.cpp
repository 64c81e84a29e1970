/*
 * Checks how animation curves are written to and read from JSON through CurveToJson and
 * CurveFromJson. Curves pass through real JSON text and are compared whole, then the two accepted
 * layouts, an object with "keys" and a bare array of pairs, are read. A final table feeds broken
 * input and matches the error text, which starts with the source name the caller passed in.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

using nlohmann::ordered_json;

TEST(CurveJson, LongFormRoundTripsIncludingStepTangents)
{
    // The infinite out tangent marks a step. JSON has no infinity and nlohmann would dump it as
    // null, so it has to be written as the string "step" to survive the text round trip.
    const AnimationCurve curve(
        {{0, 0, 0, 2}, {0.5f, 1.25f, -3, std::numeric_limits<float>::infinity()}, {2, 7, 0.1f, 0}});
    const ordered_json json = CurveToJson(curve);
    EXPECT_EQ(json["keys"][1]["outTangent"], "step");
    EXPECT_EQ(CurveFromJson(ordered_json::parse(json.dump()), "round trip"), curve);
}

TEST(CurveJson, ReadsTheShortFormAndOptionalTangents)
{
    // The entries are [time, value] pairs given in descending time, yet must equal a curve built
    // in ascending order.
    const AnimationCurve shortForm = CurveFromJson(ordered_json::parse("[[1, 3], [0, 2]]"), "short");
    EXPECT_EQ(shortForm, AnimationCurve({{0, 2}, {1, 3}}));

    const AnimationCurve longForm = CurveFromJson(
        ordered_json::parse(R"({"keys":[{"time":0,"value":1,"outTangent":2},{"time":1,"value":0}]})"),
        "long");
    EXPECT_EQ(longForm, AnimationCurve({{0, 1, 0, 2}, {1, 0}}));
    // An empty key list is valid and gives a curve without keys, while a missing "keys" field is
    // an error in the table below.
    EXPECT_EQ(CurveFromJson(ordered_json::parse(R"({"keys":[]})"), "empty").KeyCount(), 0u);
}

TEST(CurveJson, BadInputNamesTheSourceAndTheEntry)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // Paths follow the layout: "keys[1].time" in the long form, "[1][1]" in the short one. 1e300
    // parses as a double but exceeds float's range. In the last case times 0, 2, 0 clash, and the
    // error names index 2, the position in the input.
    const Case cases[] = {
        {R"("curve")", "fx.json: a curve is"},
        {R"({"frames":[]})", "fx.json: unknown field \"frames\""},
        {R"({})", "fx.json: missing \"keys\""},
        {R"({"keys":{}})", "fx.json: keys: expected an array"},
        {R"({"keys":[{"time":0}]})", "fx.json: keys[0]: missing \"value\""},
        {R"({"keys":[{"time":0,"value":1},{"time":"1","value":1}]})",
         "fx.json: keys[1].time: expected a number"},
        {R"({"keys":[{"time":0,"value":1,"outTangnet":1}]})",
         "fx.json: keys[0]: unknown field \"outTangnet\""},
        {R"({"keys":[{"time":0,"value":1,"inTangent":"flat"}]})",
         "fx.json: keys[0].inTangent: expected a number"},
        {R"({"keys":[{"time":0,"value":1e300}]})", "fx.json: keys[0].value: number out of range"},
        {R"([[0, 1], [2]])", "fx.json: [1]: expected [time, value]"},
        {R"([[0, 1], [2, null]])", "fx.json: [1][1]: expected a number, got null"},
        {R"([[0, 1], [2, 2], [0, 3]])", "fx.json: [2]: time 0.0 is used by an earlier key too"},
    };
    for (const Case& c : cases)
    {
        try
        {
            CurveFromJson(ordered_json::parse(c.json), "fx.json");
            ADD_FAILURE() << "no error for " << c.json;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.json << " gave: " << error.what();
        }
    }
}

} // namespace
} // namespace Engine
