/*
 * Turns JSON fields into vectors and colours, and reports a value of the wrong shape as a
 * DataError that names the source, the field's path, what was expected and what was found. The
 * plain readers check the raw value before converting it, and the variants with a fallback test
 * for the field first and then hand over to them. Colours arrive either as hex text or as an array
 * of numbers, and both end as four floats.
 */
#include "engine/templates/JsonFields.h"

#include "engine/storage/DataError.h"

#include <string>

namespace Engine
{

namespace
{
// At the document's root the reader's path is empty, so the field stands alone; deeper down the
// two are joined with a dot.
std::string PathOf(const JsonReader& reader, std::string_view field)
{
    return reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
}

[[noreturn]] void Fail(const JsonReader& reader, std::string_view field, const std::string& expected,
                       const nlohmann::ordered_json& found)
{
    const std::string path = PathOf(reader, field);
    // Arrays also report their length, so [1, 2] given for three numbers reads "found an array of
    // 2". Booleans and null fall under "something else".
    std::string kind = found.is_array()    ? "an array of " + std::to_string(found.size())
                       : found.is_string() ? "a string"
                       : found.is_number() ? "a number"
                       : found.is_object() ? "an object"
                                           : "something else";
    throw DataError(reader.Source(), path, expected,
                    reader.Source() + ": field '" + path + "': expected " + expected + ", found " + kind);
}

// The length must equal N exactly; a longer array is refused, not cut short. Elements may be
// integers or fractions, since both count as numbers and are converted to float.
template <int N> glm::vec<N, float> ReadVector(JsonReader& reader, std::string_view field)
{
    const auto& raw = reader.Raw(field);
    const std::string expected = "an array of " + std::to_string(N) + " numbers";
    if (!raw.is_array() || raw.size() != N)
    {
        Fail(reader, field, expected, raw);
    }
    glm::vec<N, float> v(0.0f);
    for (int i = 0; i < N; ++i)
    {
        if (!raw[static_cast<std::size_t>(i)].is_number())
        {
            Fail(reader, field, expected, raw);
        }
        v[i] = raw[static_cast<std::size_t>(i)].get<float>();
    }
    return v;
}

// Returns 0 to 15 in either letter case, for example 'f' - 'a' + 10 = 15, and -1 for other
// characters, which the caller must test before combining digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

Vec3 ReadVec3(JsonReader& reader, std::string_view field)
{
    return ReadVector<3>(reader, field);
}
// The fallback covers only an absent field. One that is present but malformed still throws, as in
// the other variants with a fallback.
Vec3 ReadVec3Or(JsonReader& reader, std::string_view field, const Vec3& fallback)
{
    return reader.Has(field) ? ReadVec3(reader, field) : fallback;
}
Vec2 ReadVec2(JsonReader& reader, std::string_view field)
{
    return ReadVector<2>(reader, field);
}
Vec2 ReadVec2Or(JsonReader& reader, std::string_view field, const Vec2& fallback)
{
    return reader.Has(field) ? ReadVec2(reader, field) : fallback;
}

// Writes to out only on success, so the caller's colour is untouched when this returns false.
bool ParseHexColor(std::string_view text, Color& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    {
        return false;
    }
    float parts[4] = {0, 0, 0, 1};
    // Each pass takes one pair of digits after the '#': seven characters give three passes and
    // leave alpha at 1, nine give four. "#FF8000" becomes 1, 128 / 255 (about 0.502), 0 and alpha
    // 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
        {
            return false;
        }
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

Color ReadColor(JsonReader& reader, std::string_view field)
{
    const auto& raw = reader.Raw(field);
    const std::string expected = "a colour: [r, g, b], [r, g, b, a] in 0..1 or \"#RRGGBB\"";
    Color c;
    if (raw.is_string())
    {
        if (!ParseHexColor(raw.get<std::string>(), c))
        {
            Fail(reader, field, expected, raw);
        }
        return c;
    }
    if (!raw.is_array() || (raw.size() != 3 && raw.size() != 4))
    {
        Fail(reader, field, expected, raw);
    }
    // Alpha starts at 1 and is overwritten only when a fourth number is given.
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        // Components outside 0..1 are refused, not clamped, so [255, 0, 0] fails at its first
        // element.
        if (!raw[i].is_number() || raw[i].get<float>() < 0.0f || raw[i].get<float>() > 1.0f)
        {
            Fail(reader, field, expected, raw);
        }
        parts[i] = raw[i].get<float>();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

Color ReadColorOr(JsonReader& reader, std::string_view field, const Color& fallback)
{
    return reader.Has(field) ? ReadColor(reader, field) : fallback;
}

} // namespace Engine
