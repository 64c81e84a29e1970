#pragma once
// Text-to-value conversions of the remote configuration's values: numbers in the invariant format
// (decimal point "."), lists of numbers separated by "," for vectors and colours, and true / false.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::RemoteConfigurations
{

/// A text that is not the value asked for; the message quotes the text and says what was expected.
class ParseError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

class Parser
{
public:
    /// "1.5,2,3" is (1.5, 2, 3); missing fields are 0 ("7" is (7, 0, 0)).
    static Engine::Vec3 ParseToVec3(std::string_view value);
    /// "1,0.5,0" is (1, 0.5, 0, 1); r, g, b default to 0 and alpha to 1.
    static Engine::Color ParseToColor(std::string_view value);
    /// A float in the invariant format, whatever the locale; surrounding spaces are allowed.
    static float ParseToFloat(std::string_view value);
    /// A decimal 32-bit signed integer; surrounding spaces are allowed.
    static std::int32_t ParseToInt(std::string_view value);
    /// "true" or "false" in any letter case; surrounding spaces are allowed.
    static bool ParseToBool(std::string_view value);
    /// defaultValue when index is outside values, else ParseToFloat(values[index]).
    static float ParseToFloatFromArray(const std::vector<std::string>& values, int index, float defaultValue);

private:
    static std::vector<std::string> Split(std::string_view value);
};

} // namespace Tarvik::RemoteConfigurations
