/*
 * Exercises JsonReader, which hands out typed fields of a JSON object and, through Finish, refuses
 * fields nobody read. One test reads a good record with many kinds of getter; a table of broken
 * records then runs through a single parameterised test that compares the whole message, the field
 * path and the expected text. Each row carries its own read function, so a new error case needs
 * only a new row. Finish belongs at the end of a reader's use, since it judges by what has been
 * read up to then.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using Json = nlohmann::ordered_json;

// The source name goes to both the parser and the reader, so an error from either one names
// car.json.
JsonReader ReaderOf(const char* text)
{
    return JsonReader(ParseJsonText(text, "car.json"), "car.json");
}

TEST(JsonReaderTest, ReadsEveryKindOfFieldOfAWellFormedRecord)
{
    JsonReader car = ReaderOf(R"({
        "name": "Rover", "mass": -1200, "grip": 0.75, "boost": true, "top": 30,
        "engine": {"power": 2.5},
        "wheels": [{"radius": 0.4}, {"radius": 1}],
        "gears": [1, 2, 3], "ratios": [0.5, 2], "colours": ["red", "blue"],
        "extra": {"any": [null]}
    })");
    EXPECT_EQ(car.String("name"), "Rover");
    EXPECT_EQ(car.Int("mass"), -1200);
    EXPECT_FLOAT_EQ(car.Float("grip"), 0.75f);
    EXPECT_FLOAT_EQ(car.Float("top"), 30.0f) << "an integer is a number too";
    EXPECT_TRUE(car.Bool("boost"));
    // A nested reader keeps its own account of what was read and is finished on its own. The
    // parent only notes that the field itself was read: the radius of wheels[0] is never read
    // below, and car.Finish still passes.
    JsonReader engine = car.Object("engine");
    EXPECT_FLOAT_EQ(engine.Float("power"), 2.5f);
    engine.Finish();
    std::vector<JsonReader> wheels = car.ObjectArray("wheels");
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_FLOAT_EQ(wheels[1].Float("radius"), 1.0f);
    EXPECT_EQ(wheels[1].Path(), "wheels[1]");
    EXPECT_EQ(car.IntArray("gears"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(car.FloatArray("ratios"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(car.StringArray("colours"), (std::vector<std::string>{"red", "blue"}));
    // Has only looks for the key and does not count as reading it, so extra needs the Raw call
    // below before Finish can pass.
    EXPECT_TRUE(car.Has("extra"));
    EXPECT_FALSE(car.Has("missing"));
    EXPECT_EQ(car.Raw("extra"), Json::parse(R"({"any": [null]})"));
    // The fallback is returned because laps is absent from the record. Asking for an absent field
    // leaves nothing behind that Finish would object to.
    EXPECT_EQ(car.IntOr("laps", 3), 3);
    EXPECT_FLOAT_EQ(car.FloatOr("drag", 0.25f), 0.25f);
    EXPECT_FALSE(car.BoolOr("drift", false));
    EXPECT_EQ(car.StringOr("nick", "none"), "none");
    // A present field wins over the fallback, and reading the same field a second time is allowed.
    EXPECT_EQ(car.StringOr("name", "none"), "Rover");
    EXPECT_NO_THROW(car.Finish());
}

TEST(JsonReaderTest, NestedReadersOutliveTheirParent)
{
    // The parent is a temporary that is gone when this statement ends, so the wheel readers must
    // be able to read radius without it.
    std::vector<JsonReader> wheels = ReaderOf(R"({"wheels": [{"radius": 0.4}]})").ObjectArray("wheels");
    EXPECT_FLOAT_EQ(wheels.at(0).Float("radius"), 0.4f);
}

// One row of the error table: a record, the read that must fail on it, and what the resulting
// error has to say.
struct BrokenCase
{
    const char* name;
    const char* json;
    std::function<void(JsonReader&)> read;
    const char* message;
    // Full path from the top of the record, or empty when the record itself is the problem.
    const char* field;
    // Empty when the error is about a field that should not be there, as nothing was expected in
    // its place.
    const char* expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BrokenCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out)
{
    *out << broken.name;
}

class JsonReaderErrorTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(JsonReaderErrorTest, NamesFileFieldAndWhatWasExpected)
{
    const BrokenCase& c = GetParam();
    try
    {
        // Built inside the try because a top-level array is already refused here, before the row's
        // read function gets to run.
        JsonReader reader = ReaderOf(c.json);
        c.read(reader);
        FAIL() << "expected a DataError";
    }
    catch (const DataError& error)
    {
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.Source(), "car.json");
        EXPECT_EQ(error.Field(), c.field);
        EXPECT_EQ(error.Expected(), c.expected);
    }
}

// The integer rows lie outside the range of int: 3000000000 is above 2147483647, and -2147483649
// is one below the minimum. 2.0 is refused as an integer although it has no fraction, because the
// kind of JSON number counts and not its value. A null is a present value of the wrong kind, so
// IntOr reports it instead of falling back. 1e39 fits a double but is beyond the largest float,
// about 3.4e38.
const BrokenCase BROKEN_CASES[] = {
    {"MissingField", R"({})", [](JsonReader& r) { r.Int("mass"); },
     "car.json: field 'mass': expected an integer, found nothing", "mass", "an integer"},
    {"WrongType", R"({"name": 5})", [](JsonReader& r) { r.String("name"); },
     "car.json: field 'name': expected a string, found an integer", "name", "a string"},
    {"IntOutOfRange", R"({"mass": 3000000000})", [](JsonReader& r) { r.Int("mass"); },
     "car.json: field 'mass': expected an integer from -2147483648 to 2147483647, found 3000000000", "mass",
     "an integer from -2147483648 to 2147483647"},
    {"NegativeIntOutOfRange", R"({"mass": -2147483649})", [](JsonReader& r) { r.Int("mass"); },
     "car.json: field 'mass': expected an integer from -2147483648 to 2147483647, found -2147483649", "mass",
     "an integer from -2147483648 to 2147483647"},
    {"FloatGivenForInt", R"({"mass": 2.0})", [](JsonReader& r) { r.Int("mass"); },
     "car.json: field 'mass': expected an integer, found a decimal number", "mass", "an integer"},
    {"StringForBool", R"({"boost": "yes"})", [](JsonReader& r) { r.Bool("boost"); },
     "car.json: field 'boost': expected true or false, found a string", "boost", "true or false"},
    {"BoolForNumber", R"({"grip": true})", [](JsonReader& r) { r.Float("grip"); },
     "car.json: field 'grip': expected a number, found true", "grip", "a number"},
    {"NullForOptional", R"({"laps": null})", [](JsonReader& r) { r.IntOr("laps", 3); },
     "car.json: field 'laps': expected an integer, found null", "laps", "an integer"},
    {"NestedObjectPath", R"({"engine": {"turbo": {"boost": "high"}}})",
     [](JsonReader& r) { r.Object("engine").Object("turbo").Float("boost"); },
     "car.json: field 'engine.turbo.boost': expected a number, found a string", "engine.turbo.boost",
     "a number"},
    {"StringForObject", R"({"engine": "V8"})", [](JsonReader& r) { r.Object("engine"); },
     "car.json: field 'engine': expected an object, found a string", "engine", "an object"},
    {"ObjectArrayElement", R"({"wheels": [{"radius": 0.4}, {"radius": "big"}]})",
     [](JsonReader& r)
     {
         // Wheel 0 reads well, so the error has to come from wheel 1 and carry that index in its
         // path.
         for (JsonReader& wheel : r.ObjectArray("wheels"))
         {
             wheel.Float("radius");
         }
     },
     "car.json: field 'wheels[1].radius': expected a number, found a string", "wheels[1].radius", "a number"},
    {"ObjectArrayNonObject", R"({"wheels": [{}, 4]})", [](JsonReader& r) { r.ObjectArray("wheels"); },
     "car.json: field 'wheels[1]': expected an object, found an integer", "wheels[1]", "an object"},
    {"IntArrayElement", R"({"gears": [1, 2, 3.5]})", [](JsonReader& r) { r.IntArray("gears"); },
     "car.json: field 'gears[2]': expected an integer, found a decimal number", "gears[2]", "an integer"},
    {"StringArrayElement", R"({"colours": ["red", null]})", [](JsonReader& r) { r.StringArray("colours"); },
     "car.json: field 'colours[1]': expected a string, found null", "colours[1]", "a string"},
    {"NotAnArray", R"({"ratios": 3})", [](JsonReader& r) { r.FloatArray("ratios"); },
     "car.json: field 'ratios': expected an array of numbers, found an integer", "ratios",
     "an array of numbers"},
    {"FloatOutOfRange", R"({"grip": 1e39})", [](JsonReader& r) { r.Float("grip"); },
     "car.json: field 'grip': expected a number within float range, found 1e+39", "grip",
     "a number within float range"},
    {"UnexpectedField", R"({"name": "Rover", "colour": "red"})",
     [](JsonReader& r)
     {
         // Reading name leaves colour as the one field Finish can object to.
         r.String("name");
         r.Finish();
     },
     "car.json: field 'colour': unexpected field", "colour", ""},
    {"UnexpectedNestedField", R"({"engine": {"power": 2, "turbo": true}})",
     [](JsonReader& r)
     {
         JsonReader engine = r.Object("engine");
         engine.Float("power");
         engine.Finish();
     },
     "car.json: field 'engine.turbo': unexpected field", "engine.turbo", ""},
    {"HasIsNotReading", R"({"name": "Rover"})",
     [](JsonReader& r)
     {
         r.Has("name");
         r.Finish();
     },
     "car.json: field 'name': unexpected field", "name", ""},
    {"TopLevelNotAnObject", R"([1, 2])", [](JsonReader&) {}, "car.json: expected an object, found an array",
     "", "an object"},
};

// The last argument names each test after its row instead of its index. gtest needs these names to
// be unique, non-empty and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Broken, JsonReaderErrorTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
