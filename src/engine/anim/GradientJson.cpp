/*
 * Converts gradients to and from JSON. Reading goes top down: the root object's field names are
 * checked, then the mode and both key lists are read, and each key is read by a function passed to
 * ReadKeys. A path such as "colorKeys[2].color[0]" is built on the way down so that an error names
 * the exact entry. Failures leave through AnimJson::Fail, which throws, so no partly read gradient
 * is returned.
 */
#include "engine/anim/Gradient.h"
#include "engine/anim/JsonRead.h"

#include <cctype>

namespace Engine
{
namespace
{

// Returns the value of one hex digit in either case, e.g. 12 for 'c' or 'C', and -1 for other
// characters.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

Color ReadHex(const std::string& text, std::string_view source, const std::string& where)
{
    // The exact length keeps the indexing below in range: the last digit read is text[6].
    if (text.size() != 7 || text[0] != '#')
    {
        AnimJson::Fail(source, where, "expected \"#RRGGBB\"");
    }
    float channels[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // Channel i takes the characters at 1 + 2i and 2 + 2i, so green (i = 1) uses text[3] and
        // text[4].
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
        {
            AnimJson::Fail(source, where, "expected \"#RRGGBB\" with hex digits");
        }
        // Two digits give 0..255, scaled so that "FF" is exactly 1; "80" is 8 * 16 + 0 = 128,
        // about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2]};
}

Color ReadColor(const nlohmann::ordered_json& json, std::string_view source, const std::string& where)
{
    if (json.is_string())
    {
        return ReadHex(json.get<std::string>(), source, where);
    }
    if (!json.is_array() || json.size() != 3)
    {
        AnimJson::Fail(source, where, "expected [r, g, b] or \"#RRGGBB\"");
    }
    return {AnimJson::ReadUnit(json[0], source, where + "[0]"),
            AnimJson::ReadUnit(json[1], source, where + "[1]"),
            AnimJson::ReadUnit(json[2], source, where + "[2]")};
}

GradientColorKey ReadColorKey(const nlohmann::ordered_json& key, std::string_view source,
                              const std::string& where)
{
    // Unknown names are rejected first, then Require insists on both members: a key has no default
    // colour or time.
    AnimJson::CheckObject(key, {"color", "time"}, source, where);
    const Color color = ReadColor(AnimJson::Require(key, "color", source, where), source, where + ".color");
    const float time =
        AnimJson::ReadUnit(AnimJson::Require(key, "time", source, where), source, where + ".time");
    return {color, time};
}

GradientAlphaKey ReadAlphaKey(const nlohmann::ordered_json& key, std::string_view source,
                              const std::string& where)
{
    AnimJson::CheckObject(key, {"alpha", "time"}, source, where);
    const float alpha =
        AnimJson::ReadUnit(AnimJson::Require(key, "alpha", source, where), source, where + ".alpha");
    const float time =
        AnimJson::ReadUnit(AnimJson::Require(key, "time", source, where), source, where + ".time");
    return {alpha, time};
}

// Reads an optional list of keys; the count is checked first so an oversized list fails before it is read.
template <typename Key>
std::vector<Key> ReadKeys(const nlohmann::ordered_json& json, std::string_view name, std::string_view source,
                          Key (*readKey)(const nlohmann::ordered_json&, std::string_view, const std::string&))
{
    std::vector<Key> keys;
    const auto it = json.find(name);
    if (it == json.end())
    {
        // A missing list is not an error; the empty result makes the gradient white, or opaque in
        // the case of alpha.
        return keys;
    }
    const std::string field(name);
    if (!it->is_array())
    {
        AnimJson::Fail(source, field, "expected an array, got " + AnimJson::TypeName(*it));
    }
    if (it->size() > Gradient::MAX_KEYS)
    {
        AnimJson::Fail(source, field,
                       std::to_string(it->size()) + " keys, at most " + std::to_string(Gradient::MAX_KEYS) +
                           " allowed");
    }
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        keys.push_back(readKey((*it)[i], source, field + "[" + std::to_string(i) + "]"));
    }
    return keys;
}

GradientMode ReadMode(const nlohmann::ordered_json& json, std::string_view source)
{
    const auto it = json.find("mode");
    if (it == json.end())
    {
        return GradientMode::Blend;
    }
    // A value that is not a string compares unequal to both names and so ends in the same error as
    // an unknown name.
    if (*it == "Blend")
    {
        return GradientMode::Blend;
    }
    if (*it == "Fixed")
    {
        return GradientMode::Fixed;
    }
    // Fail is [[noreturn]], so no return value is needed after it.
    AnimJson::Fail(source, "mode", "expected \"Blend\" or \"Fixed\"");
}

} // namespace

Gradient GradientFromJson(const nlohmann::ordered_json& json, std::string_view source)
{
    // The empty location stands for the root object; Fail then leaves that part out of the
    // message.
    AnimJson::CheckObject(json, {"mode", "colorKeys", "alphaKeys"}, source, "");
    const GradientMode mode = ReadMode(json, source);
    auto colors = ReadKeys<GradientColorKey>(json, "colorKeys", source, ReadColorKey);
    auto alphas = ReadKeys<GradientAlphaKey>(json, "alphaKeys", source, ReadAlphaKey);
    // The constructor sorts the keys, so the file may list them in any order. Its own count and
    // range checks repeat what ReadKeys and ReadUnit have already enforced.
    return Gradient(std::move(colors), std::move(alphas), mode);
}

nlohmann::ordered_json GradientToJson(const Gradient& gradient)
{
    // Starting from an explicit array writes an empty list as []; a default-constructed value
    // would be null, which ReadKeys rejects.
    nlohmann::ordered_json colors = nlohmann::ordered_json::array();
    for (const GradientColorKey& key : gradient.ColorKeys())
    {
        // The key colour's alpha is left out, because the reader takes exactly three channels and
        // opacity has its own keys.
        colors.push_back({{"color", {key.color.r, key.color.g, key.color.b}}, {"time", key.time}});
    }
    nlohmann::ordered_json alphas = nlohmann::ordered_json::array();
    for (const GradientAlphaKey& key : gradient.AlphaKeys())
    {
        alphas.push_back({{"alpha", key.alpha}, {"time", key.time}});
    }
    return {{"mode", gradient.Mode() == GradientMode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", std::move(colors)},
            {"alphaKeys", std::move(alphas)}};
}

} // namespace Engine
