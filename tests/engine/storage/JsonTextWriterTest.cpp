#include "engine/storage/JsonTextWriter.h"

#include "engine/storage/JsonInPlace.h"
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

/// A saved record as the game keeps it: counts, flags, a name and a list of names.
struct Saved
{
    std::int32_t count = 0;
    bool flag = false;
    double rate = 0.0;
    std::string name;
    std::vector<std::string> owned;
};

void Write(nlohmann::ordered_json& json, const Saved& saved)
{
    PutJson(json, "count", saved.count);
    PutJson(json, "flag", saved.flag);
    PutJson(json, "rate", saved.rate);
    PutJson(json, "name", saved.name);
    PutJson(json, "owned", saved.owned);
}

TEST(JsonTextWriterTest, ARecordWrittenAgainInPlaceHasTheTextOfAFreshOne)
{
    // Longer and shorter texts in turn, names changing and not, a list growing and shrinking, text that
    // needs escaping and a value that is not a number.
    const std::vector<Saved> saves = {
        {1, false, 0.5, "Player", {"red"}},
        {2, true, 0.25, "Player", {"red", "blue \"deep\""}},
        {3, true, 0.25, "A much longer nick with \\ and \n", {"red", "blue \"deep\"", "green"}},
        {-4, false, std::nan(""), "", {}},
        {5, false, 1.0, "Player", {"red"}},
    };
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    JsonTextWriter writer;
    for (const Saved& saved : saves)
    {
        Write(kept, saved);
        nlohmann::ordered_json fresh = nlohmann::ordered_json::object();
        Write(fresh, saved);
        EXPECT_EQ(writer.Write(kept), WriteJson(fresh)) << WriteJson(fresh);
        EXPECT_EQ(kept.size(), 5u) << "no key is added twice";
    }
}

TEST(JsonTextWriterTest, AnUnchangedStringIsLeftAsItIs)
{
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    PutJson(kept, "name", std::string("a nick long enough to live on the heap"));
    const char* held = kept["name"].get_ref<const std::string&>().data();
    PutJson(kept, "name", std::string("a nick long enough to live on the heap"));
    EXPECT_EQ(kept["name"].get_ref<const std::string&>().data(), held);
    PutJson(kept, "name", std::string("changed"));
    EXPECT_EQ(kept["name"], "changed");
}

TEST(JsonTextWriterTest, InvalidTextIsRefusedAndTheNextWriteIsWhole)
{
    JsonTextWriter writer;
    EXPECT_THROW(writer.Write(nlohmann::ordered_json("\xff")), nlohmann::json::type_error);
    EXPECT_EQ(writer.Write(nlohmann::ordered_json{{"a", 1}}), R"({"a":1})");
}

} // namespace
} // namespace Engine
