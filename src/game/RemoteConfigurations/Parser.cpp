/*
 * Turns remote text into typed values, throwing ParseError for text that does not fit;
 * IDataFetcher::GetValue catches it and keeps the default. Both number types share ParseNumber,
 * which insists that the whole trimmed text is one number. Vectors and colours are split at commas
 * first, and each field then goes through ParseToFloat, so spaces around a field are allowed and
 * one bad field fails the whole value.
 */
#include "game/RemoteConfigurations/Parser.h"

#include "engine/core/CharConv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Tarvik::RemoteConfigurations
{
namespace
{

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trimmed(std::string_view value)
{
    // The cast matters: std::isspace is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!value.empty() && space(value.front()))
    {
        value.remove_prefix(1);
    }
    while (!value.empty() && space(value.back()))
    {
        value.remove_suffix(1);
    }
    return value;
}

[[noreturn]] void Fail(std::string_view value, const char* expected)
{
    throw ParseError("'" + std::string(value) + "' is not " + expected);
}

template <typename T> T ParseNumber(std::string_view value, const char* expected)
{
    const std::string_view text = Trimmed(value);
    // from_chars reads neither a leading '+' nor the locale's separators: the text means the same on
    // every phone.
    const std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    T result{};
    const auto [end, error] = Engine::FromChars(digits.data(), digits.data() + digits.size(), result);
    // Requiring end to reach the last character rejects trailing text: "12abc" stops at "a" and
    // fails. An out-of-range number such as "3000000000" for 32 bits fails through error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    {
        Fail(value, expected);
    }
    return result;
}

} // namespace

float Parser::ParseToFloat(std::string_view value)
{
    const float result = ParseNumber<float>(value, "a number");
    // from_chars accepts "inf" and "nan" as floats, so they have to be turned away here.
    if (!std::isfinite(result))
    {
        Fail(value, "a finite number");
    }
    return result;
}

std::int32_t Parser::ParseToInt(std::string_view value)
{
    return ParseNumber<std::int32_t>(value, "a whole number of 32 bits");
}

bool Parser::ParseToBool(std::string_view value)
{
    std::string text(Trimmed(value));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true")
    {
        return true;
    }
    if (text == "false")
    {
        return false;
    }
    Fail(value, "true or false");
}

// Only a missing field takes the default. A field that is present but empty is parsed and throws,
// so "1,,3" is an error, not (1, 0, 3).
float Parser::ParseToFloatFromArray(const std::vector<std::string>& values, int index, float defaultValue)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
    {
        return defaultValue;
    }
    return ParseToFloat(values[static_cast<std::size_t>(index)]);
}

// Gives one field more than there are commas, empty ones included: "1,0.5,0" gives three, and an
// empty text gives one empty field.
std::vector<std::string> Parser::Split(std::string_view value)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = value.find(',', start);
        // When no comma is left, npos as the length takes the rest of the text.
        fields.emplace_back(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
        {
            return fields;
        }
        start = comma + 1;
    }
}

// Fields after the third are ignored without being parsed.
Engine::Vec3 Parser::ParseToVec3(std::string_view value)
{
    const std::vector<std::string> fields = Split(value);
    return {ParseToFloatFromArray(fields, 0, 0.0f), ParseToFloatFromArray(fields, 1, 0.0f),
            ParseToFloatFromArray(fields, 2, 0.0f)};
}

Engine::Color Parser::ParseToColor(std::string_view value)
{
    const std::vector<std::string> fields = Split(value);
    return {ParseToFloatFromArray(fields, 0, 0.0f), ParseToFloatFromArray(fields, 1, 0.0f),
            ParseToFloatFromArray(fields, 2, 0.0f), ParseToFloatFromArray(fields, 3, 1.0f)};
}

} // namespace Tarvik::RemoteConfigurations
