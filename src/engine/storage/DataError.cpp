/*
 * Builds the exceptions data loaders throw, and the float text used in their messages.
 */
#include "engine/storage/DataError.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Engine
{

DataError::DataError(std::string source, const std::string& message)
    : std::runtime_error(message), source(std::move(source))
{
}

DataError::DataError(std::string source, std::string field, std::string expected, const std::string& message)
    : std::runtime_error(message), source(std::move(source)), field(std::move(field)),
      expected(std::move(expected))
{
}

// The shortest of 1 to 9 significant digits that reads back as the same float.
std::string FloatText(float value)
{
    char text[32] = "";
    // Nine significant digits identify every finite float, so the loop ends on a matching text.
    // For 0.1f one digit suffices: "0.1".
    for (int digits = 1; digits <= 9; ++digits)
    {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
        {
            break;
        }
    }
    // Going through JSON turns a form like "1e+09" into "1000000000.0".
    return nlohmann::json(std::strtod(text, nullptr)).dump();
}

} // namespace Engine
