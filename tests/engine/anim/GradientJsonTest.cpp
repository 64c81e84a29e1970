/*
 * Checks the JSON form of gradients in both directions and the errors for malformed documents.
 * GradientToJson output is dumped, parsed again and compared as a whole gradient, while
 * hand-written documents cover hex colours and omitted fields. The error table expects each
 * message to begin with the source name, followed by the path of the offending entry.
 */
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

using nlohmann::ordered_json;

TEST(GradientJson, RoundTripsKeysAndMode)
{
    // Fixed is used because Blend is what a document without "mode" yields, so a lost mode would
    // show up in the comparison.
    const Gradient gradient({{{0.1f, 0.2f, 0.3f}, 0}, {{1, 0.5f, 0}, 0.7f}}, {{1, 0}, {0.25f, 1}},
                            GradientMode::Fixed);
    const ordered_json json = GradientToJson(gradient);
    EXPECT_EQ(json["mode"], "Fixed");
    EXPECT_EQ(GradientFromJson(ordered_json::parse(json.dump()), "round trip"), gradient);
}

TEST(GradientJson, ReadsHexColoursAndDefaults)
{
    const Gradient gradient =
        GradientFromJson(ordered_json::parse(R"({"colorKeys":[{"color":"#FF8000","time":0.5}]})"), "hex");
    EXPECT_EQ(gradient.Mode(), GradientMode::Blend);
    ASSERT_EQ(gradient.ColorKeys().size(), 1u);
    // The hex pair 80 is 128, and 128 / 255 is about 0.502, so comparing with 0.5 would fail.
    EXPECT_EQ(gradient.ColorKeys()[0].color, Color(1, 128 / 255.0f, 0));
    EXPECT_TRUE(gradient.AlphaKeys().empty());
    // Lower-case hex digits must give the same colour.
    EXPECT_EQ(
        GradientFromJson(ordered_json::parse(R"({"colorKeys":[{"color":"#ff8000","time":0}]})"), "lower")
            .ColorKeys()[0]
            .color,
        Color(1, 128 / 255.0f, 0));
    // Both key lists and the mode are optional, so an empty object equals a default gradient; an
    // empty array is refused below.
    EXPECT_EQ(GradientFromJson(ordered_json::object(), "empty"), Gradient());
}

TEST(GradientJson, BadInputNamesTheSourceAndTheEntry)
{
    struct Case
    {
        // A std::string, because the nine-key document is assembled at run time.
        std::string json;
        const char* message;
    };
    // Builds nine valid alpha keys, one above the limit of 8, so the count is the only thing
    // wrong. The comma is left out before the first entry to keep the JSON well formed.
    std::string nineKeys = R"({"alphaKeys":[)";
    for (int i = 0; i < 9; ++i)
    {
        nineKeys += std::string(i ? "," : "") + R"({"alpha":1,"time":0})";
    }
    nineKeys += "]}";
    // Colour components are fractions, so 255 is rejected and the path points at component [0].
    // Hex strings need the leading # and valid digits, and the string "1" is not converted to a
    // number.
    const Case cases[] = {
        {"[]", "sky.json: expected an object, got array"},
        {R"({"mode":"Smooth"})", "sky.json: mode: expected \"Blend\" or \"Fixed\""},
        {R"({"colours":[]})", "sky.json: unknown field \"colours\""},
        {R"({"colorKeys":{}})", "sky.json: colorKeys: expected an array"},
        {R"({"colorKeys":[{"time":0}]})", "sky.json: colorKeys[0]: missing \"color\""},
        {R"({"colorKeys":[{"color":[1,0],"time":0}]})", "sky.json: colorKeys[0].color: expected [r, g, b]"},
        {R"({"colorKeys":[{"color":[255,0,0],"time":0}]})",
         "sky.json: colorKeys[0].color[0]: must be in 0..1"},
        {R"({"colorKeys":[{"color":"#FF00GG","time":0}]})",
         "sky.json: colorKeys[0].color: expected \"#RRGGBB\""},
        {R"({"colorKeys":[{"color":"FF0000","time":0}]})",
         "sky.json: colorKeys[0].color: expected \"#RRGGBB\""},
        {R"({"alphaKeys":[{"alpha":1,"time":2}]})", "sky.json: alphaKeys[0].time: must be in 0..1"},
        {R"({"alphaKeys":[{"alpha":"1","time":0}]})", "sky.json: alphaKeys[0].alpha: expected a number"},
        {nineKeys, "sky.json: alphaKeys: 9 keys, at most 8 allowed"},
    };
    for (const Case& c : cases)
    {
        try
        {
            // Parsing malformed text would throw nlohmann's own exception type, which the handler
            // below doesn't catch, so each case must be valid JSON with the wrong content.
            GradientFromJson(ordered_json::parse(c.json), "sky.json");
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
