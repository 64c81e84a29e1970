#pragma once
// A source of remote configuration values. GetValue converts the text the service holds to the type of
// the default value: text stays text, numbers, bools, three-float vectors and colours go through Parser.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/RemoteConfigurations/Parser.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Tarvik::RemoteConfigurations
{

/// What GetValue can convert to, with the name its log lines give the type.
template <typename T> struct RemoteValueType;
template <> struct RemoteValueType<std::string>
{
    static constexpr const char* NAME = "text";
    static std::string Parse(const std::string& text) { return text; }
};
template <> struct RemoteValueType<bool>
{
    static constexpr const char* NAME = "bool";
    static bool Parse(const std::string& text) { return Parser::ParseToBool(text); }
};
template <> struct RemoteValueType<std::int32_t>
{
    static constexpr const char* NAME = "int";
    static std::int32_t Parse(const std::string& text) { return Parser::ParseToInt(text); }
};
template <> struct RemoteValueType<float>
{
    static constexpr const char* NAME = "float";
    static float Parse(const std::string& text) { return Parser::ParseToFloat(text); }
};
template <> struct RemoteValueType<Engine::Vec3>
{
    static constexpr const char* NAME = "vector3";
    static Engine::Vec3 Parse(const std::string& text) { return Parser::ParseToVec3(text); }
};
template <> struct RemoteValueType<Engine::Color>
{
    static constexpr const char* NAME = "colour";
    static Engine::Color Parse(const std::string& text) { return Parser::ParseToColor(text); }
};

class IDataFetcher
{
public:
    virtual ~IDataFetcher() = default;

    /// Tag that begins the fetchers' log lines.
    static constexpr const char* SERVICE_TAG = "RemoteConfig";

    /// Raised on the main thread each time a fetch has completed, with the fetcher.
    Engine::Event<IDataFetcher&> DataFetchCompleted;

    /// The value of key converted to T, or defaultValue (with a log line) when the key is empty, no fetch
    /// has completed yet, the service has no value for the key, or its text is not a T.
    template <typename T> T GetValue(const std::string& key, const T& defaultValue)
    {
        using Type = RemoteValueType<T>;
        const std::optional<std::string> text = ValueText(key, Type::NAME);
        if (!text)
        {
            return defaultValue;
        }
        try
        {
            return Type::Parse(*text);
        }
        catch (const ParseError& error)
        {
            // A value the service holds in a form the game cannot read must not take the game down: the
            // build's own value stays.
            spdlog::warn("[{}] remote variable '{}' of type '{}' kept its default: {}", SERVICE_TAG, key,
                         Type::NAME, error.what());
            return defaultValue;
        }
    }
    /// Text default: the same as GetValue<std::string>.
    std::string GetValue(const std::string& key, const char* defaultValue)
    {
        return GetValue<std::string>(key, std::string(defaultValue));
    }

protected:
    /// The service's text for key, or nothing (after the log line saying why) when the default must be
    /// used; typeName names the type asked for in those lines.
    virtual std::optional<std::string> ValueText(const std::string& key, const char* typeName) = 0;
};

} // namespace Tarvik::RemoteConfigurations
