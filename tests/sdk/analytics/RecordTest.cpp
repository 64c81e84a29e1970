// Records keep their typed values through their JSON form, and every record gets an id of its own.

#include "sdk/analytics/Record.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Sdk::Analytics
{
namespace
{

TEST(RecordTest, TypedFieldsSurviveTheJsonForm)
{
    // The digits in "price" are text on purpose: they must not come back as the number 250.
    // "used_gloves" does the same for a boolean against an integer.
    const Record record{NewRecordId(), RecordKind::Event, "level_finish", 1766700000123,
                        Values{{"place", std::int64_t{3}},
                               {"used_gloves", true},
                               {"win_rate", 0.67},
                               {"price", std::string("250")},
                               {"quote", std::string("it's \"fine\"; DROP TABLE records;--")}}};
    const auto json = ToJson(record);
    EXPECT_TRUE(json["fields"]["place"].is_number_integer());
    EXPECT_TRUE(json["fields"]["used_gloves"].is_boolean());
    EXPECT_TRUE(json["fields"]["price"].is_string());

    const Record back = RecordFromJson(json);
    EXPECT_EQ(back.Id, record.Id);
    EXPECT_EQ(back.Kind, record.Kind);
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_EQ(back.TimeMs, record.TimeMs);
    // The values compare by the type they hold as well as by content, so a 3 returned as 3.0 would
    // fail.
    EXPECT_EQ(back.Fields, record.Fields);
}

TEST(RecordTest, NotANumberTravelsAsNullAndComesBackAsNotANumber)
{
    // JSON has no way to write NaN, hence the null. Since NaN never equals itself, the test asks
    // isnan instead of comparing the fields.
    const Record record{"0f", RecordKind::Profile, "profile", 1, Values{{"win_rate", std::nan("")}}};
    const auto json = ToJson(record);
    EXPECT_TRUE(json["fields"]["win_rate"].is_null());
    EXPECT_TRUE(std::isnan(std::get<double>(RecordFromJson(json).Fields.at(0).second)));
}

TEST(RecordTest, IdsAreThirtyTwoHexDigitsAndNeverRepeat)
{
    std::set<std::string> ids;
    for (int i = 0; i < 20000; ++i)
    {
        const std::string id = NewRecordId();
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so its size reaches 20000 only if no id came twice.
    EXPECT_EQ(ids.size(), 20000u);
}

// One record text with a single fault, and the quoted field path that the error must mention.
struct BrokenCase
{
    const char* name;
    const char* json;
    const char* field;
};

class BrokenRecordTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenRecordTest, NamesTheFieldAndWhatWasExpected)
{
    try
    {
        // Every case is well-formed JSON, so the error has to come from reading the record, not
        // from the parser.
        RecordFromJson(nlohmann::ordered_json::parse(GetParam().json));
        // Without this line a faulty record that was read without complaint would pass the test.
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find(GetParam().field), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("expected"), std::string::npos) << error.what();
    }
}

// The last case expects the full path 'fields.x', which tells a fault inside the fields from one
// in the record itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecordTest,
    ::testing::Values(
        BrokenCase{"no id", R"({"kind":"event","name":"a","time_ms":1,"fields":{}})", "'id'"},
        BrokenCase{"unknown kind", R"({"id":"1","kind":"rumour","name":"a","time_ms":1,"fields":{}})",
                   "'kind'"},
        BrokenCase{"time as text", R"({"id":"1","kind":"event","name":"a","time_ms":"1","fields":{}})",
                   "'time_ms'"},
        BrokenCase{"nested field", R"({"id":"1","kind":"event","name":"a","time_ms":1,"fields":{"x":[1]}})",
                   "'fields.x'"}),
    TestSupport::CaseName{});

} // namespace
} // namespace Sdk::Analytics
